/*
 * Edits the vehicle's atom table and keeps what refers to it consistent. Links, atom faces and the
 * object's relative vertices store atom numbers, so deleting an atom or moving it to the front
 * rewrites them in the same call. Each atom also owns a run of the shared dirt triangle table,
 * given by a start and a count, and the runs behind a removed one have to shift down. Turning and
 * scaling touch positions alone.
 */
#include "vehicle/atom_operations.h"

#include <algorithm>

#include "model/message_texts.h"
#include "model/vec_math.h"
#include "vehicle/mat_inverse.h"

namespace gv {

namespace {

bool Names(const AtomFace& f, int32_t a) { return f.a == a || f.b == a || f.c == a; }
bool Names(const RelativeVertex& r, int32_t a) { return r.a == a || r.b == a || r.c == a; }

// Applies `renumber` to every atom index stored in links, faces and bindings.
template <class Renumber>
void RenumberAtoms(VehicleRecord& vehicle, ObjectRecord& object, Renumber renumber) {
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        renumber(vehicle.links[i].atomA);
        renumber(vehicle.links[i].atomB);
    }
    for (int32_t i = 0; i < vehicle.atomFaceCount; ++i) {
        AtomFace& f = vehicle.atomFaces[i];
        for (int32_t* index : {&f.a, &f.b, &f.c}) renumber(*index);
    }
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        RelativeVertex& r = object.relativeVertices[i];
        for (int32_t* index : {&r.a, &r.b, &r.c}) renumber(*index);
    }
}

void RemoveLinksOfAtom(VehicleRecord& vehicle, int32_t a) {
    for (int32_t i = 0; i < vehicle.linkCount;) {
        const LinkRecord& link = vehicle.links[i];
        if (link.atomA == a || link.atomB == a) {
            RemoveLink(vehicle, i);  // the last link moves here and is looked at next
            continue;
        }
        ++i;
    }
}

void RemoveDirtOfAtom(VehicleRecord& vehicle, int32_t a) {
    AtomRecord& atom = vehicle.atoms[a];
    while (atom.dirtCount > 0) {
        // The first triangle of the run is removed each time and the next one slides into the same
        // slot, so this atom's start stays put while its count falls.
        const int32_t start = atom.dirtStart;
        if (start < 0 || start >= vehicle.dirtTriangleCount) break;
        std::copy(vehicle.dirtTriangles.begin() + start + 1, vehicle.dirtTriangles.begin() + vehicle.dirtTriangleCount,
                  vehicle.dirtTriangles.begin() + start);
        for (int32_t i = 0; i < vehicle.atomCount; ++i) {
            AtomRecord& other = vehicle.atoms[i];
            // A run starting at 6 behind a removed run of two at 4 ends up at 4; atoms with no
            // triangles have no run to shift and are skipped.
            if (other.dirtCount != 0 && other.dirtStart > start) --other.dirtStart;
        }
        --vehicle.dirtTriangleCount;
        --atom.dirtCount;
    }
}

void RemoveFacesOfAtom(VehicleRecord& vehicle, int32_t a) {
    auto begin = vehicle.atomFaces.begin();
    auto end = std::remove_if(begin, begin + vehicle.atomFaceCount, [a](const AtomFace& f) { return Names(f, a); });
    vehicle.atomFaceCount = int32_t(end - begin);
}

void RemoveBindingsOfAtom(ObjectRecord& object, int32_t a) {
    auto begin = object.relativeVertices.begin();
    auto end = std::remove_if(begin, begin + object.relativeVertexCount,
                              [a](const RelativeVertex& r) { return Names(r, a); });
    object.relativeVertexCount = int(end - begin);
}

Vec3F ToFloat(const AtomRecord& atom) { return {float(atom.x), float(atom.y), float(atom.z)}; }

Vec3F Difference(const Vec3F& p, const Vec3F& q, const Vec3F& r, const Vec3F& s) {
    // (p + q) - (r + s), in double
    return {float(double(p.x) + q.x - (double(r.x) + s.x)), float(double(p.y) + q.y - (double(r.y) + s.y)),
            float(double(p.z) + q.z - (double(r.z) + s.z))};
}

int32_t QuarterSum(int32_t a, int32_t b, int32_t c, int32_t d) {
    // The sum of four 32-bit values needs 64 bits; the shift rounds down, so a sum of -3 gives -1.
    return static_cast<int32_t>((int64_t(a) + b + c + d) >> 2);
}

}  // namespace

bool CreateAtom(VehicleRecord& vehicle, Messages& messages) {
    if (vehicle.atomCount > 0 && !HasCurrentAtom(vehicle)) return false;
    if (vehicle.atomCount >= MAX_ATOMS) {
        messages.ShowMessage(text::TOO_MANY_ATOMS);
        return false;
    }
    AtomRecord atom;
    if (vehicle.atomCount > 0) SetAtomPosition(atom, AtomPosition(vehicle.atoms[vehicle.currentAtom]));
    vehicle.atoms[vehicle.atomCount] = atom;
    // The new atom takes the first free slot, so existing numbers stay valid and nothing is
    // renumbered.
    vehicle.currentAtom = vehicle.atomCount++;
    return true;
}

void DeleteAtom(VehicleRecord& vehicle, ObjectRecord& object, int32_t a) {
    if (!IsAtomIndex(vehicle, a)) return;
    // Everything naming atom a goes before the renumbering; afterwards the number a belongs to the
    // atom that followed it, whose links would be removed instead.
    RemoveLinksOfAtom(vehicle, a);
    RemoveDirtOfAtom(vehicle, a);
    RemoveFacesOfAtom(vehicle, a);
    RemoveBindingsOfAtom(object, a);
    RenumberAtoms(vehicle, object, [a](int32_t& index) {
        if (index > a) --index;
    });
    std::copy(vehicle.atoms.begin() + a + 1, vehicle.atoms.begin() + vehicle.atomCount, vehicle.atoms.begin() + a);
    --vehicle.atomCount;
    // A current atom behind the deleted one stays the same atom under its new number; deleting
    // atom 0 while it is current leaves -1, which names no atom.
    if (vehicle.currentAtom >= a) --vehicle.currentAtom;
}

void MoveAtomHome(VehicleRecord& vehicle, ObjectRecord& object) {
    const int32_t from = vehicle.currentAtom;
    if (!HasCurrentAtom(vehicle) || from == 0) return;
    // With from = 3, atom 3 becomes 0 and atoms 0, 1 and 2 become 1, 2 and 3; the renumbering
    // below mirrors this, leaving later atoms and negative indices alone.
    std::rotate(vehicle.atoms.begin(), vehicle.atoms.begin() + from, vehicle.atoms.begin() + from + 1);
    RenumberAtoms(vehicle, object, [from](int32_t& index) {
        if (index == from) index = 0;
        else if (index >= 0 && index < from) ++index;
    });
    vehicle.currentAtom = 0;
}

void Reorient(VehicleRecord& vehicle) {
    if (vehicle.atomCount < 4) return;
    const Vec3F a0 = ToFloat(vehicle.atoms[0]), a1 = ToFloat(vehicle.atoms[1]), a2 = ToFloat(vehicle.atoms[2]),
                a3 = ToFloat(vehicle.atoms[3]);
    const Vec3F u = VecNormalizeF(Difference(a1, a3, a0, a2));
    const Vec3F w = VecNormalizeF(Difference(a2, a3, a0, a1));
    const Vec3F v = VecCrossF(w, u);
    // u and w need not be at right angles, so the matrix takes a true inverse rather than a
    // transpose; multiplying by it gives a position's coefficients along u, v and w.
    const Mat3 m = MatFromRows(u, v, w);
    Mat3 inverse;
    if (!MatInverse(m, inverse)) return;
    for (int32_t i = 0; i < vehicle.atomCount; ++i)
        SetAtomPosition(vehicle.atoms[i], VecMulMat(AtomPosition(vehicle.atoms[i]), inverse));
    // The centre is taken after the turn, so that it is in the new frame's coordinates.
    const AtomRecord* t = vehicle.atoms.data();
    const Vec3Fix centre{QuarterSum(t[0].x, t[1].x, t[2].x, t[3].x), QuarterSum(t[0].y, t[1].y, t[2].y, t[3].y),
                         QuarterSum(t[0].z, t[1].z, t[2].z, t[3].z)};
    for (int32_t i = 0; i < vehicle.atomCount; ++i)
        SetAtomPosition(vehicle.atoms[i], VecSub(AtomPosition(vehicle.atoms[i]), centre));
}

void ResizeVehicle(VehicleRecord& vehicle, float percentX, float percentY, float percentZ) {
    const float fx = static_cast<float>(percentX * 0.01), fy = static_cast<float>(percentY * 0.01),
                fz = static_cast<float>(percentZ * 0.01);
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        AtomRecord& atom = vehicle.atoms[i];
        // Done in double, since a float cannot hold every 32-bit position exactly; at 50 percent
        // 65536 becomes 32768.
        atom.x = TruncateToInt32(double(atom.x) * fx);
        atom.y = TruncateToInt32(double(atom.y) * fy);
        atom.z = TruncateToInt32(double(atom.z) * fz);
    }
}

}  // namespace gv
