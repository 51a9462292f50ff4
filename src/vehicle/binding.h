#pragma once
#include <optional>

#include "model/vec_math.h"
#include "model/vehicle.h"

namespace gv {

// The skewed frame of an atom face (a, b, c): origin A and the rows
// e1 = B - A, e2 = C - A, n = FixCross(e1, e2) in units of 1.0. n is not
// normalised, so its length grows with the face's area.
struct BindingFrame {
    Vec3Fix origin;
    Mat3 matrix;
    Mat3 inverse;
    bool invertible = false;  // false for a degenerate (collinear) face
};

// Builds and inverts the frame once; the atoms must exist.
BindingFrame MakeBindingFrame(const VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c);

// True when a, b and c all name atoms of the vehicle.
bool NamesAtoms(const VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c);

// The coefficients (r1, r2, r3) of a point, Fixed16: point = A + r1 e1 + r2 e2 + r3 n.
// Nothing for a degenerate face.
std::optional<Vec3Fix> BindRelative(const BindingFrame& frame, const Vec3Fix& point);

// The point of coefficients r, rounded.
Vec3Fix PlaceRelative(const BindingFrame& frame, const Vec3Fix& r);

}  // namespace gv
