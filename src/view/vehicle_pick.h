#pragma once
#include <cstdint>
#include <span>

#include "model/vehicle.h"

namespace gv {

// Where the view put one atom in the frame: the renderer's clip code (0 inside
// the view with a screen position, 1 outside without one, 2 outside with one)
// and the screen position in main-window pixels.
struct AtomOnScreen {
    int32_t sx = 0, sy = 0;
    uint8_t clipCode = 1;
};

inline constexpr int PICKED_NOTHING = 0;
inline constexpr int PICKED_ATOM = 1;
inline constexpr int PICKED_LINK = 2;

// The distance from p to the segment 0..d when the foot of the perpendicular
// lies on the segment; 10000000 otherwise (also for an empty segment).
float PointSegmentDistance(float px, float py, float dx, float dy);

// The vehicle tools' pick at mouse (x, y). `screen` holds one entry per atom
// (the atom's position projected with the current view); atoms without an
// entry are not picked. An atom within 5 pixels becomes currentAtom (and
// selects, or cycles to, an atom face containing it); otherwise a link within
// 5 pixels of its projected segment becomes currentLink.
int PickVehicle(VehicleRecord& vehicle, std::span<const AtomOnScreen> screen, int32_t x, int32_t y);

}  // namespace gv
