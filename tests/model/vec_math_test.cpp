/*
 * Checks the vector and matrix helpers in 16.16 fixed point, where 65536 is 1.0, and in float.
 * Exact comparisons pin down rounding, wrap-around and axis signs; tolerances are used where float
 * error is expected.
 */
#include "model/vec_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gv {
namespace {

TEST(VecMath, FixedDotFloorsAndCrossIsRightHanded) {
    EXPECT_EQ(FixDot({65536, 0, 0}, {65536, 0, 0}), 65536);
    // The product -1 shifted right by 16 stays -1; rounding toward zero would give 0.
    EXPECT_EQ(FixDot({-1, 0, 0}, {1, 0, 0}), -1);
    EXPECT_EQ(FixCross({65536, 0, 0}, {0, 65536, 0}), (Vec3Fix{0, 0, 65536}));
    // Each product is shifted before subtracting: 1·1>>16 = 0 on both sides.
    EXPECT_EQ(FixCross({0, 1, 1}, {0, 1, 1}), (Vec3Fix{0, 0, 0}));
}

TEST(VecMath, AddAndSubtractWrapAround) {
    EXPECT_EQ(VecAdd({INT32_MAX, 0, 0}, {1, 0, 0}).x, INT32_MIN);
    EXPECT_EQ(VecSub({INT32_MIN, 5, 0}, {1, 2, 0}), (Vec3Fix{INT32_MAX, 3, 0}));
}

TEST(VecMath, LengthAndNormalizeRound) {
    EXPECT_EQ(VecLength({3, 4, 12}), 13);
    // The root of 2 is about 1.41, which rounds to 1.
    EXPECT_EQ(VecLength({1, 1, 0}), 1);
    // 0.6 * 65536 = 39321.6 and 0.8 * 65536 = 52428.8; cutting off the fraction would give one
    // less in both.
    EXPECT_EQ(FixNormalize({3, 4, 0}), (Vec3Fix{39322, 52429, 0}));
    EXPECT_EQ(FixNormalize({0, 0, -7}), (Vec3Fix{0, 0, -65536}));
    // A zero vector has no direction and comes back as zero instead of being divided by its
    // length.
    EXPECT_EQ(FixNormalize({0, 0, 0}), (Vec3Fix{0, 0, 0}));
    EXPECT_EQ(VecNormalizeF({0, 0, 0}), (Vec3F{0, 0, 0}));
}

TEST(VecMath, YawOfQuarterTurnMapsAxes) {
    const float halfPi = 1.5707964f;
    EXPECT_EQ(VecMulMat({65536, 0, 0}, Mat3{}), (Vec3Fix{65536, 0, 0}));
    const Mat3 yaw = MatFromAngles(halfPi, 0, 0);
    // The float angle misses a quarter turn by about 4e-8, too little to show in 16.16, so exact
    // comparison holds.
    EXPECT_EQ(VecMulMat({65536, 0, 0}, yaw), (Vec3Fix{0, 0, -65536}));
    EXPECT_EQ(VecMulMat({0, 0, 65536}, yaw), (Vec3Fix{65536, 0, 0}));
}

TEST(VecMath, RotationTimesTransposeIsIdentity) {
    const Mat3 zero = MatFromAngles(0, 0, 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(zero.m[i], Mat3{}.m[i]);
    const Mat3 m = MatFromAngles(0.3f, -1.2f, 2.5f);
    const Mat3 product = MatMul(m, MatTranspose(m));
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(product.m[i], Mat3{}.m[i], 1e-6);
    Mat3 inPlace = m;
    MatTransposeInPlace(inPlace);
    // Transposing only moves elements, so no tolerance is needed.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(inPlace.m[i], MatTranspose(m).m[i]);
}

TEST(VecMath, MatFromAnglesIsRollThenPitchThenYaw) {
    // Rz(a2) . Rx(a1) . Ry(a0) in the row-vector convention.
    const float a0 = 0.4f, a1 = -0.7f, a2 = 1.1f;
    auto ry = MatFromAngles(a0, 0, 0), rx = MatFromAngles(0, a1, 0), rz = MatFromAngles(0, 0, a2);
    const Mat3 composed = MatMul(MatMul(rz, rx), ry);
    const Mat3 direct = MatFromAngles(a0, a1, a2);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(direct.m[i], composed.m[i], 1e-6);
    // The composition above uses MatFromAngles on both sides and would still hold if an angle's
    // sign were flipped throughout; these two elements fix the direction of pitch and roll.
    EXPECT_NEAR(rx.at(1, 2), std::sin(a1), 1e-7);
    EXPECT_NEAR(rz.at(0, 1), std::sin(a2), 1e-7);
}

TEST(VecMath, FloatCrossAndMatrixProductOfVector) {
    EXPECT_EQ(VecCrossF({1, 0, 0}, {0, 1, 0}), (Vec3F{0, 0, 1}));
    EXPECT_FLOAT_EQ(VecLengthF({3, 4, 0}), 5.0f);
    const Mat3 yaw = MatFromAngles(1.5707964f, 0, 0);
    const Vec3F turned = VecMulMatF({1, 0, 0}, yaw);
    EXPECT_NEAR(turned.z, -1.0f, 1e-6);
}

}  // namespace
}  // namespace gv
