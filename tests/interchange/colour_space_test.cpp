/*
 * Checks the conversion between 8-bit sRGB and Oklab in two ways: against fixed reference values,
 * and by converting there and back, where rounding must restore the exact bytes.
 */
#include "interchange/colour_space.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(ColourSpace, OklabOfTheReferenceColours) {
    const struct {
        Rgb srgb;
        Oklab lab;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {1.0f, 0, 0}},
        {{255, 0, 0}, {0.627955f, 0.224863f, 0.125846f}},
        {{0, 255, 0}, {0.866440f, -0.233888f, 0.179498f}},
        {{0, 0, 255}, {0.452014f, -0.032457f, -0.311528f}},
        {{1, 1, 1}, {0.0672046f, 0, 0}},  // the darkest grey: the cube root near 0
    };
    for (const auto& c : cases) {
        const Oklab lab = OklabOf(c.srgb);
        EXPECT_NEAR(lab.L, c.lab.L, 2e-6) << testing::PrintToString(c.srgb);
        EXPECT_NEAR(lab.a, c.lab.a, 2e-6) << testing::PrintToString(c.srgb);
        EXPECT_NEAR(lab.b, c.lab.b, 2e-6) << testing::PrintToString(c.srgb);
    }
}

TEST(ColourSpace, EveryColourComesBackFromOklab) {
    // The strides 3, 5 and 7 give 86 x 52 x 37 = 165464 colours; red and green reach 255, blue
    // stops at 252. ASSERT_EQ ends the test at the first mismatch instead of reporting thousands.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 7) {
                const Rgb colour{uint8_t(r), uint8_t(g), uint8_t(b)};
                ASSERT_EQ(RgbOf(OklabOf(colour)), colour);
            }
    EXPECT_EQ(RgbOf({1.2f, 0, 0}), (Rgb{255, 255, 255})) << "beyond white is clamped";
}

}  // namespace
}  // namespace gv
