#pragma once
#include "model/fixed.h"

namespace gv {

// Positions, normals and light directions are fixed point; angles (radians)
// and rotation matrices are floats. Intermediates are computed in double.

struct Vec3F {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3F&, const Vec3F&) = default;
};

// Row-major 3 x 3; applied to row vectors (v' = v . M), so A . B applies A first.
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float& at(int row, int column) { return m[3 * row + column]; }
    float at(int row, int column) const { return m[3 * row + column]; }
};

Vec3Fix VecAdd(const Vec3Fix& a, const Vec3Fix& b);
Vec3Fix VecSub(const Vec3Fix& a, const Vec3Fix& b);
// 64-bit products summed, floor-shifted by 16.
Fixed16 FixDot(const Vec3Fix& a, const Vec3Fix& b);
// Each product is shifted by 16 before the subtraction.
Vec3Fix FixCross(const Vec3Fix& a, const Vec3Fix& b);
// Length in the units of the input, rounded.
int32_t VecLength(const Vec3Fix& v);
// Unit length FIXED_ONE whatever the input's units; a zero vector stays zero.
Vec3Fix FixNormalize(const Vec3Fix& v);
Vec3Fix VecMulMat(const Vec3Fix& v, const Mat3& m);

Vec3F VecCrossF(const Vec3F& a, const Vec3F& b);
float VecLengthF(const Vec3F& v);
// A zero vector stays zero.
Vec3F VecNormalizeF(const Vec3F& v);
Vec3F VecMulMatF(const Vec3F& v, const Mat3& m);

// Rz(a2) . Rx(a1) . Ry(a0): roll first, then pitch, then yaw.
Mat3 MatFromAngles(float a0, float a1, float a2);
Mat3 MatFromRows(const Vec3F& r0, const Vec3F& r1, const Vec3F& r2);
Mat3 MatTranspose(const Mat3& m);
void MatTransposeInPlace(Mat3& m);
Mat3 MatMul(const Mat3& a, const Mat3& b);

}  // namespace gv
