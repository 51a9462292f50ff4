/*
 * Derives the length and limits of links from the positions of the atoms they join, sets their
 * forces and removes duplicates. Deleting and normalizing one link work on vehicle.currentLink,
 * while the other commands walk the whole link table. A link that names a missing atom is never
 * measured and keeps its values.
 */
#include "vehicle/link_operations.h"

#include "model/message_texts.h"
#include "model/vec_math.h"

namespace gv {

namespace {

bool JoinsAtoms(const VehicleRecord& vehicle, const LinkRecord& link) {
    return IsAtomIndex(vehicle, link.atomA) && IsAtomIndex(vehicle, link.atomB);
}

Fixed16 MeasuredLength(const VehicleRecord& vehicle, const LinkRecord& link) {
    return VecLength(VecSub(AtomPosition(vehicle.atoms[link.atomB]), AtomPosition(vehicle.atoms[link.atomA])));
}

// A length of 3.0 (0x30000) gives 0x30000 + 0x18000 = 0x48000, which is 4.5.
Fixed16 HalfAgain(Fixed16 length) { return WrapAdd(length, length >> 1); }

void Measure(const VehicleRecord& vehicle, LinkRecord& link) {
    // MeasuredLength indexes the atom table without a test of its own, so both ends must be tested
    // first.
    if (!JoinsAtoms(vehicle, link) || IsSpringLink(link)) return;
    link.length = MeasuredLength(vehicle, link);
    if (!IsRigidLink(link)) return;
    // The shift rounds the half down, so a raw length of 5 gives limits of 3 and 7.
    link.min = WrapSub(link.length, link.length >> 1);
    link.max = HalfAgain(link.length);
}

}  // namespace

bool JoinSameAtoms(const LinkRecord& p, const LinkRecord& q) {
    return (p.atomA == q.atomA && p.atomB == q.atomB) || (p.atomA == q.atomB && p.atomB == q.atomA);
}

void DeleteLink(VehicleRecord& vehicle) { RemoveLink(vehicle, vehicle.currentLink); }

void NormalizeLink(VehicleRecord& vehicle) {
    if (!HasCurrentLink(vehicle)) return;
    LinkRecord& link = vehicle.links[vehicle.currentLink];
    if (!JoinsAtoms(vehicle, link)) return;
    // The link's class is not asked here, so a spring is measured as well.
    link.length = MeasuredLength(vehicle, link);
    link.min = 0;
    link.max = HalfAgain(link.length);
}

void NormalizeAllLinks(VehicleRecord& vehicle, Messages& messages) {
    for (int32_t i = 0; i < vehicle.linkCount; ++i) Measure(vehicle, vehicle.links[i]);
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        // Walking down from the end means that the entry which fills place j after a removal has
        // already been compared with i. Of two duplicates the one with the lower index stays.
        for (int32_t j = vehicle.linkCount - 1; j > i; --j) {
            const LinkRecord& p = vehicle.links[i];
            const LinkRecord& q = vehicle.links[j];
            if (!JoinSameAtoms(p, q) || !IsRigidLink(p) || !IsRigidLink(q)) continue;
            messages.ShowMessage(text::DUPLICATED_LINK);
            RemoveLink(vehicle, j);
        }
    }
}

void SetForces(VehicleRecord& vehicle, Fixed16 force) {
    for (int32_t i = 0; i < vehicle.linkCount; ++i)
        if (IsRigidLink(vehicle.links[i])) vehicle.links[i].force = force;
}

}  // namespace gv
