/*
 * Expresses a point as coefficients in the frame of three atoms and turns them back into a point,
 * so that coefficients placed in a frame built after the atoms moved follow the face.
 */
#include "vehicle/binding.h"

#include "vehicle/mat_inverse.h"

namespace gv {

namespace {

constexpr double FIXED_TO_UNIT = 1.0 / 65536.0;

void SetRow(Mat3& m, int row, const Vec3Fix& v) {
    m.at(row, 0) = static_cast<float>(v.x * FIXED_TO_UNIT);
    m.at(row, 1) = static_cast<float>(v.y * FIXED_TO_UNIT);
    m.at(row, 2) = static_cast<float>(v.z * FIXED_TO_UNIT);
}

}  // namespace

bool NamesAtoms(const VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c) {
    return IsAtomIndex(vehicle, a) && IsAtomIndex(vehicle, b) && IsAtomIndex(vehicle, c);
}

BindingFrame MakeBindingFrame(const VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c) {
    BindingFrame frame;
    // The indices are used unchecked, so NamesAtoms has to hold for a, b and c first.
    frame.origin = AtomPosition(vehicle.atoms[a]);
    const Vec3Fix e1 = VecSub(AtomPosition(vehicle.atoms[b]), frame.origin);
    const Vec3Fix e2 = VecSub(AtomPosition(vehicle.atoms[c]), frame.origin);
    SetRow(frame.matrix, 0, e1);
    SetRow(frame.matrix, 1, e2);
    // With edges of 2 and 3 units at right angles this row has length 6.
    SetRow(frame.matrix, 2, FixCross(e1, e2));
    frame.invertible = MatInverse(frame.matrix, frame.inverse);
    return frame;
}

std::optional<Vec3Fix> BindRelative(const BindingFrame& frame, const Vec3Fix& point) {
    if (!frame.invertible) return std::nullopt;
    return VecMulMat(VecSub(point, frame.origin), frame.inverse);
}

Vec3Fix PlaceRelative(const BindingFrame& frame, const Vec3Fix& r) {
    // Only the forward matrix is needed here, so a degenerate frame still places a point.
    return VecAdd(frame.origin, VecMulMat(r, frame.matrix));
}

}  // namespace gv
