/*
 * Keeps the dirt triangles in one packed table, where an atom's triangles are the dirtCount
 * entries from dirtStart on. Making or deleting a triangle shifts table entries and the later
 * starts together, so that runs still point at their own triangles. The drag tool spreads over
 * several calls: one picks a corner into currentDirtTriangle and dirtCorner, the next ones move
 * it, and a release clears dirtCorner.
 */
#include "vehicle/dirt_triangles.h"

#include <algorithm>
#include <cstdlib>

#include "model/message_texts.h"

namespace gv {

namespace {

constexpr DirtTriangle NEW_DIRT_TRIANGLE{0x100000, 0x100000, 0x500000, 0x100000, 0x100000, 0x500000};
constexpr int64_t CORNER_PICK = 0x50000;  // 5 texels

Fixed16& CornerS(DirtTriangle& d, int corner) { return corner == 0 ? d.s0 : corner == 1 ? d.s1 : d.s2; }
Fixed16& CornerT(DirtTriangle& d, int corner) { return corner == 0 ? d.t0 : corner == 1 ? d.t1 : d.t2; }

void MoveCorner(DirtTriangle& d, int corner, Fixed16 s, Fixed16 t) {
    CornerS(d, corner) = s;
    CornerT(d, corner) = t;
}

// The difference is taken in 64 bits because two distant Fixed16 values could overflow 32. A
// distance of exactly 5 texels is not near.
bool Near(Fixed16 p, Fixed16 q) { return std::llabs(int64_t(p) - q) < CORNER_PICK; }

// The owner of triangle i, or -1.
int32_t OwnerOf(const VehicleRecord& vehicle, int32_t i) {
    for (int32_t a = 0; a < vehicle.atomCount; ++a) {
        const AtomRecord& atom = vehicle.atoms[a];
        if (atom.dirtCount > 0 && i >= atom.dirtStart && i < atom.dirtStart + atom.dirtCount) return a;
    }
    return -1;
}

bool PickCorner(VehicleRecord& vehicle, Fixed16 s, Fixed16 t) {
    if (!HasCurrentAtom(vehicle)) return false;
    const AtomRecord& atom = vehicle.atoms[vehicle.currentAtom];
    for (int32_t k = 0; k < atom.dirtCount; ++k) {
        const int32_t index = atom.dirtStart + k;
        // The index comes from the atom's record, so a run that leaves the table ends the search
        // before anything outside is touched.
        if (index < 0 || index >= vehicle.dirtTriangleCount) return false;
        DirtTriangle& d = vehicle.dirtTriangles[index];
        for (int corner = 0; corner < 3; ++corner) {
            if (!Near(s, CornerS(d, corner)) || !Near(t, CornerT(d, corner))) continue;
            // The corner jumps to the pointer at once, so no offset has to be remembered for the
            // drag that follows.
            MoveCorner(d, corner, s, t);
            vehicle.currentDirtTriangle = index;
            vehicle.dirtCorner = corner;
            return true;
        }
    }
    return false;
}

}  // namespace

bool NewDirtTriangle(VehicleRecord& vehicle, int32_t atomIndex, Messages& messages) {
    if (!IsAtomIndex(vehicle, atomIndex)) return false;
    if (vehicle.dirtTriangleCount >= MAX_DIRT_TRIANGLES) {
        messages.ShowMessage(text::TOO_MANY_DIRT_TRIANGLES);
        return false;
    }
    AtomRecord& atom = vehicle.atoms[atomIndex];
    // The start of an empty run means nothing, so it is set to the end of the table, where the
    // insertion shifts no triangle.
    if (atom.dirtCount == 0) atom.dirtStart = vehicle.dirtTriangleCount;
    const int32_t p = atom.dirtStart + atom.dirtCount;
    if (p < 0 || p > vehicle.dirtTriangleCount) return false;  // a run outside the table
    auto table = vehicle.dirtTriangles.begin();
    // Copied from the back because the ranges overlap. With 5 triangles and p = 2, entries 2 to 4
    // move to 3 to 5.
    std::copy_backward(table + p, table + vehicle.dirtTriangleCount, table + vehicle.dirtTriangleCount + 1);
    for (int32_t a = 0; a < vehicle.atomCount; ++a)
        if (a != atomIndex && vehicle.atoms[a].dirtStart >= p) ++vehicle.atoms[a].dirtStart;
    ++atom.dirtCount;
    ++vehicle.dirtTriangleCount;
    vehicle.currentDirtTriangle = p;
    vehicle.dirtCorner = -1;
    vehicle.dirtTriangles[p] = NEW_DIRT_TRIANGLE;
    return true;
}

bool DeleteDirtTriangle(VehicleRecord& vehicle, int32_t i) {
    if (i < 0 || i >= vehicle.dirtTriangleCount) return false;
    // Looked up while starts and counts still describe the table before the removal.
    const int32_t owner = OwnerOf(vehicle, i);
    if (owner >= 0) --vehicle.atoms[owner].dirtCount;
    for (int32_t a = 0; a < vehicle.atomCount; ++a)
        if (vehicle.atoms[a].dirtStart > i) --vehicle.atoms[a].dirtStart;
    auto table = vehicle.dirtTriangles.begin();
    std::copy(table + i + 1, table + vehicle.dirtTriangleCount, table + i);
    --vehicle.dirtTriangleCount;
    vehicle.currentDirtTriangle = -1;
    vehicle.dirtCorner = -1;
    return true;
}

bool DragDirtCorner(VehicleRecord& vehicle, Fixed16 s, Fixed16 t, bool pressed) {
    if (!pressed) {
        vehicle.dirtCorner = -1;
        return false;
    }
    const int32_t current = vehicle.currentDirtTriangle;
    const int32_t corner = vehicle.dirtCorner;
    // A held corner follows the pointer without a distance test, so a fast movement does not lose
    // it. With -1 in either field the call goes on to pick.
    if (current >= 0 && current < vehicle.dirtTriangleCount && corner >= 0 && corner < 3) {
        MoveCorner(vehicle.dirtTriangles[current], corner, s, t);
        return true;
    }
    PickCorner(vehicle, s, t);
    return true;
}

}  // namespace gv
