#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "interchange/true_colour_image.h"

namespace gv {

// A colour in Oklab: lightness L (0 black .. 1 white) and the two opponent
// axes a (green-red) and b (blue-yellow). Euclidean distance in it follows
// how different two colours look far better than distance in RGB does.
struct Oklab {
    float L = 0, a = 0, b = 0;
};

using Rgb = std::array<uint8_t, 3>;

Oklab OklabOf(Rgb srgb);

// The nearest 8-bit sRGB colour: rounded, out-of-gamut channels clamped.
Rgb RgbOf(const Oklab& colour);

inline float DistanceSquared(const Oklab& p, const Oklab& q) {
    const float dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return dL * dL + da * da + db * db;
}

// Every pixel of the image in Oklab, row by row; alpha is ignored, as a
// texture has no transparency.
std::vector<Oklab> OklabPixels(const TrueColourImage& image);

// The first `count` entries of a 768-byte palette in Oklab.
std::vector<Oklab> OklabPalette(std::span<const uint8_t> palette, int count);

}  // namespace gv
