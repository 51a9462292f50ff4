/*
 * Picks an atom or a link of the vehicle at the mouse, from screen positions the caller supplies.
 * Atoms are tried first, and a link is looked for only when no atom is near enough. A hit changes
 * the vehicle's current indices; a miss leaves them as they were.
 */
#include "view/vehicle_pick.h"

#include <cmath>

namespace gv {

namespace {

constexpr float FAR_AWAY = 10000000.0f;
constexpr double ATOM_PICK_SQUARED = 25.0;
constexpr float LINK_PICK_DISTANCE = 5.0f;

bool FaceHasAtom(const AtomFace& face, int32_t atom) { return face.a == atom || face.b == atom || face.c == atom; }

// The first face holding the atom after `from` (wrapping round), or -1.
int32_t NextFaceWithAtom(const VehicleRecord& vehicle, int32_t atom, int32_t from) {
    // Step 1 begins after `from` and the last step returns to it, so a face that alone holds the
    // atom is found again. With no faces the loop does not run, which also avoids the modulo by
    // zero.
    for (int32_t step = 1; step <= vehicle.atomFaceCount; ++step) {
        const int32_t face = (from + step) % vehicle.atomFaceCount;
        if (FaceHasAtom(vehicle.atomFaces[face], atom)) return face;
    }
    return -1;
}

void SelectFaceOfAtom(VehicleRecord& vehicle, int32_t atom) {
    const int32_t current = vehicle.currentAtomFace;
    const bool currentHolds = current >= 0 && current < vehicle.atomFaceCount &&
                              FaceHasAtom(vehicle.atomFaces[current], atom);
    // Without a current face holding it, start before face 0 to find the first.
    const int32_t face = NextFaceWithAtom(vehicle, atom, currentHolds ? current : vehicle.atomFaceCount - 1);
    // Picking the same atom again cycles: if faces 1 and 4 hold it, the current face goes 1, 4, 1.
    // An atom in no face leaves the current face alone.
    if (face >= 0) vehicle.currentAtomFace = face;
}

int32_t PickAtom(const VehicleRecord& vehicle, std::span<const AtomOnScreen> screen, int32_t x, int32_t y) {
    double best = ATOM_PICK_SQUARED;
    int32_t found = -1;
    for (int32_t i = 0; i < vehicle.atomCount && size_t(i) < screen.size(); ++i) {
        if (screen[i].clipCode != 0) continue;
        const double dx = double(screen[i].sx) - x, dy = double(screen[i].sy) - y;
        // Squared distances with a strict test: an offset of (3, 4) gives 25 and misses. On a tie
        // the lower index stays.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            found = i;
        }
    }
    return found;
}

bool HasScreenPosition(std::span<const AtomOnScreen> screen, int32_t atom) {
    return atom >= 0 && size_t(atom) < screen.size() && screen[atom].clipCode != 1;
}

int32_t PickLink(const VehicleRecord& vehicle, std::span<const AtomOnScreen> screen, int32_t x, int32_t y) {
    float best = LINK_PICK_DISTANCE;
    int32_t found = -1;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        if (!HasScreenPosition(screen, link.atomA) || !HasScreenPosition(screen, link.atomB)) continue;
        const AtomOnScreen& a = screen[link.atomA];
        const AtomOnScreen& b = screen[link.atomB];
        const float d = PointSegmentDistance(float(x - a.sx), float(y - a.sy), float(b.sx - a.sx), float(b.sy - a.sy));
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

}  // namespace

float PointSegmentDistance(float px, float py, float dx, float dy) {
    const double x = px, y = py, u = dx, v = dy;
    const double along = x * u + y * v;
    const double beyond = (x - u) * u + (y - v) * v;
    const double squared = u * u + v * v;
    // Both dot products place the foot of the perpendicular between the ends. For p = (3, 4) and d
    // = (10, 0), along is 30, beyond is -70 and the distance is 40 / 10 = 4.
    if (along >= 0 && beyond <= 0 && squared != 0) return static_cast<float>(std::fabs(x * v - y * u) / std::sqrt(squared));
    return FAR_AWAY;
}

int PickVehicle(VehicleRecord& vehicle, std::span<const AtomOnScreen> screen, int32_t x, int32_t y) {
    const int32_t atom = PickAtom(vehicle, screen, x, y);
    if (atom >= 0) {
        vehicle.currentAtom = atom;
        SelectFaceOfAtom(vehicle, atom);
        return PICKED_ATOM;
    }
    const int32_t link = PickLink(vehicle, screen, x, y);
    if (link < 0) return PICKED_NOTHING;
    vehicle.currentLink = link;
    return PICKED_LINK;
}

}  // namespace gv
