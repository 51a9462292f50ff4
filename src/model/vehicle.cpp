/*
 * Edits the vehicle's tables in place. Adding writes at the count, raises it and selects the new
 * entry; removing a link fills the gap from the end, so entries 0..count-1 stay valid but their
 * order may change.
 */
#include "model/vehicle.h"

#include "model/message_texts.h"

namespace gv {

Vec3Fix AtomPosition(const AtomRecord& atom) { return {atom.x, atom.y, atom.z}; }

void SetAtomPosition(AtomRecord& atom, const Vec3Fix& p) {
    atom.x = p.x;
    atom.y = p.y;
    atom.z = p.z;
}

void NewVehicle(VehicleRecord& vehicle) {
    vehicle.atomCount = 0;
    vehicle.linkCount = 0;
    vehicle.atomFaceCount = 0;
    vehicle.dirtTriangleCount = 0;
}

bool AddLink(VehicleRecord& vehicle, int32_t atomA, int32_t atomB, Messages& messages) {
    if (vehicle.linkCount >= MAX_LINKS) {
        messages.ShowMessage(text::TOO_MANY_LINKS);
        return false;
    }
    LinkRecord& link = vehicle.links[vehicle.linkCount];
    // The slot may still hold a removed link, since lowering the count clears nothing.
    link = LinkRecord{};
    link.atomA = atomA;
    link.atomB = atomB;
    link.force = NEW_LINK_FORCE;
    vehicle.currentLink = vehicle.linkCount++;
    return true;
}

void RemoveLink(VehicleRecord& vehicle, int32_t index) {
    if (index < 0 || index >= vehicle.linkCount) return;
    --vehicle.linkCount;
    vehicle.links[index] = vehicle.links[vehicle.linkCount];
    // Keeps the selection inside the table; once the last link is gone it becomes -1, which
    // HasCurrentLink rejects.
    if (vehicle.currentLink >= vehicle.linkCount) vehicle.currentLink = vehicle.linkCount - 1;
}

bool AddAtomFace(VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c, Messages& messages) {
    if (vehicle.atomFaceCount >= MAX_ATOM_FACES) {
        messages.ShowMessage(text::TOO_MANY_ATOM_FACES);
        return false;
    }
    vehicle.atomFaces[vehicle.atomFaceCount] = {a, b, c};
    vehicle.currentAtomFace = vehicle.atomFaceCount++;
    return true;
}

}  // namespace gv
