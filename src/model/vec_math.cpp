/*
 * Arithmetic on 3D vectors and 3 x 3 matrices, in 16.16 fixed point and in float. The fixed-point
 * dot and cross products stay in integers; where a root, a division or a matrix comes in, the work
 * is done in double and rounded at the end. The float functions likewise multiply in double and
 * narrow only the result. Nothing here keeps state or reports failure.
 */
#include "model/vec_math.h"

#include <cmath>
#include <utility>

namespace gv {

namespace {

// Wrapping 64-bit sum, then an arithmetic shift (floor division by 65536).
int32_t ShiftedProductSum(uint64_t sum) {
    // Narrowing keeps the low 32 bits, so a result out of range wraps. A sum of -1 gives -1, not
    // 0.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(sum) >> 16));
}

uint64_t Product(int32_t p, int32_t q) {
    // Widening first makes the product exact; it is returned unsigned because three products of up
    // to 2^62 can pass the signed range when added.
    return static_cast<uint64_t>(static_cast<int64_t>(p) * static_cast<int64_t>(q));
}

int32_t ShiftedProduct(int32_t p, int32_t q) { return ShiftedProductSum(Product(p, q)); }

double SquaredLength(const Vec3Fix& v) {
    const double x = v.x, y = v.y, z = v.z;
    return x * x + y * y + z * z;
}

}  // namespace

Vec3Fix VecAdd(const Vec3Fix& a, const Vec3Fix& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
}

Vec3Fix VecSub(const Vec3Fix& a, const Vec3Fix& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y), WrapSub(a.z, b.z)};
}

Fixed16 FixDot(const Vec3Fix& a, const Vec3Fix& b) {
    // One shift after the sum keeps the fractions: (128, 128, 0) with (256, 256, 0) adds 32768
    // twice and gives 1, where shifting each product would give 0.
    return ShiftedProductSum(Product(a.x, b.x) + Product(a.y, b.y) + Product(a.z, b.z));
}

Vec3Fix FixCross(const Vec3Fix& a, const Vec3Fix& b) {
    return {WrapSub(ShiftedProduct(a.y, b.z), ShiftedProduct(a.z, b.y)),
            WrapSub(ShiftedProduct(a.z, b.x), ShiftedProduct(a.x, b.z)),
            WrapSub(ShiftedProduct(a.x, b.y), ShiftedProduct(a.y, b.x))};
}

int32_t VecLength(const Vec3Fix& v) { return RoundToInt32(std::sqrt(SquaredLength(v))); }

Vec3Fix FixNormalize(const Vec3Fix& v) {
    // Dividing by the length over 65536 scales to FIXED_ONE: (3, 4, 0) has length 5 and becomes
    // (39322, 52429, 0).
    const double scale = std::sqrt(SquaredLength(v)) / 65536.0;
    if (scale == 0) return {};
    return {RoundToInt32(v.x / scale), RoundToInt32(v.y / scale), RoundToInt32(v.z / scale)};
}

Vec3Fix VecMulMat(const Vec3Fix& v, const Mat3& m) {
    const double x = v.x, y = v.y, z = v.z;
    Vec3Fix out;
    out.x = RoundToInt32(x * m.at(0, 0) + y * m.at(1, 0) + z * m.at(2, 0));
    out.y = RoundToInt32(x * m.at(0, 1) + y * m.at(1, 1) + z * m.at(2, 1));
    out.z = RoundToInt32(x * m.at(0, 2) + y * m.at(1, 2) + z * m.at(2, 2));
    return out;
}

Vec3F VecCrossF(const Vec3F& a, const Vec3F& b) {
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
            static_cast<float>(ax * by - ay * bx)};
}

float VecLengthF(const Vec3F& v) {
    const double x = v.x, y = v.y, z = v.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

Vec3F VecNormalizeF(const Vec3F& v) {
    const double x = v.x, y = v.y, z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // In double, the square of even the smallest float does not underflow, so only the zero vector
    // has length 0.
    if (length == 0) return {};
    return {static_cast<float>(x / length), static_cast<float>(y / length),
            static_cast<float>(z / length)};
}

Vec3F VecMulMatF(const Vec3F& v, const Mat3& m) {
    const double x = v.x, y = v.y, z = v.z;
    return {static_cast<float>(x * m.at(0, 0) + y * m.at(1, 0) + z * m.at(2, 0)),
            static_cast<float>(x * m.at(0, 1) + y * m.at(1, 1) + z * m.at(2, 1)),
            static_cast<float>(x * m.at(0, 2) + y * m.at(1, 2) + z * m.at(2, 2))};
}

Mat3 MatFromAngles(float a0, float a1, float a2) {
    const double c1 = std::cos(double(a0)), s1 = std::sin(double(a0));
    const double c2 = std::cos(double(a1)), s2 = std::sin(double(a1));
    const double c3 = std::cos(double(a2)), s3 = std::sin(double(a2));
    // Row i is where axis i goes: with a1 and a2 zero the last row is (s1, 0, c1), so a small
    // positive a0 turns +z towards +x.
    const double values[9] = {
        c1 * c3 + s1 * s2 * s3, s3 * c2, s2 * s3 * c1 - s1 * c3,
        s1 * s2 * c3 - c1 * s3, c3 * c2, s2 * c1 * c3 + s1 * s3,
        s1 * c2,                -s2,     c1 * c2,
    };
    Mat3 out;
    for (int i = 0; i < 9; ++i) out.m[i] = static_cast<float>(values[i]);
    return out;
}

Mat3 MatFromRows(const Vec3F& r0, const Vec3F& r1, const Vec3F& r2) {
    Mat3 out;
    out.m[0] = r0.x, out.m[1] = r0.y, out.m[2] = r0.z;
    out.m[3] = r1.x, out.m[4] = r1.y, out.m[5] = r1.z;
    out.m[6] = r2.x, out.m[7] = r2.y, out.m[8] = r2.z;
    return out;
}

Mat3 MatTranspose(const Mat3& m) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.at(r, c) = m.at(c, r);
    return out;
}

void MatTransposeInPlace(Mat3& m) {
    // Each swap exchanges one pair mirrored across the diagonal; 0, 4 and 8 stay.
    std::swap(m.m[1], m.m[3]);
    std::swap(m.m[2], m.m[6]);
    std::swap(m.m[5], m.m[7]);
}

Mat3 MatMul(const Mat3& a, const Mat3& b) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += double(a.at(r, k)) * b.at(k, c);
            out.at(r, c) = static_cast<float>(sum);
        }
    return out;
}

}  // namespace gv
