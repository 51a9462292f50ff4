/*
 * Inverts a 3 by 3 matrix by scaling its cofactors with the reciprocal of the determinant and
 * transposing them. The work happens in a local matrix that is copied out at the end, so m and out
 * may be the same object.
 */
#include "vehicle/mat_inverse.h"

#include <cmath>

namespace gv {

namespace {

// The determinant of m without row i and column j, signed (-1)^(i+j).
float Cofactor(const Mat3& m, int i, int j) {
    // Picks the two remaining rows in ascending order: i = 1 gives 0 and 2, i = 2 gives 0 and 1.
    const int r0 = i == 0 ? 1 : 0, r1 = i == 2 ? 1 : 2;
    const int c0 = j == 0 ? 1 : 0, c1 = j == 2 ? 1 : 2;
    const double minor = double(m.at(r0, c0)) * m.at(r1, c1) - double(m.at(r0, c1)) * m.at(r1, c0);
    return static_cast<float>((i + j) % 2 == 0 ? minor : -minor);
}

float Sarrus(const Mat3& m) {
    const double a = m.m[0], b = m.m[1], c = m.m[2], d = m.m[3], e = m.m[4], f = m.m[5], g = m.m[6],
                 h = m.m[7], k = m.m[8];
    return static_cast<float>(a * e * k + b * f * g + c * d * h - c * e * g - a * f * h - b * d * k);
}

}  // namespace

bool MatInverse(const Mat3& m, Mat3& out) {
    Mat3 cofactors;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cofactors.at(i, j) = Cofactor(m, i, j);
    const float det = Sarrus(m);
    // A determinant so small that its reciprocal exceeds a float passes here and is refused by the
    // test on the scaled values.
    if (det == 0 || !std::isfinite(det)) return false;
    const float scale = static_cast<float>(1.0 / double(det));
    for (float& value : cofactors.m) {
        value = static_cast<float>(double(value) * scale);
        if (!std::isfinite(value)) return false;
    }
    MatTransposeInPlace(cofactors);
    out = cofactors;
    return true;
}

}  // namespace gv
