/*
 * Computes an RGBA test picture pixel by pixel in layers: discs replace the gradient, a bar
 * replaces both, and noise goes on last.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "interchange/true_colour_image.h"

namespace gv::test {

// A deterministic stand-in for a photograph: two crossing colour gradients,
// a few discs and bars of flat colour, and sensor-like noise over all.
inline TrueColourImage PhotoLikeImage(int width, int height, unsigned seed = 7) {
    TrueColourImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    std::mt19937 random(seed);
    // The standard fixes the output of mt19937 but not how this distribution uses it, so exact
    // bytes can differ between standard libraries.
    std::normal_distribution<float> noise(0.0f, 6.0f);
    const struct {
        float x, y, r;
        float colour[3];
    } discs[] = {{0.3f, 0.35f, 0.18f, {200, 40, 30}}, {0.7f, 0.6f, 0.22f, {30, 90, 180}},
                 {0.55f, 0.2f, 0.1f, {240, 220, 60}}, {0.2f, 0.8f, 0.12f, {40, 160, 70}}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Positions are fractions of the size, so the shapes scale with the picture and discs
            // become ellipses when it is not square.
            const float u = float(x) / width, v = float(y) / height;
            float c[3] = {255 * u, 255 * v * (1 - u) + 60, 255 * (1 - v) * 0.8f + 30 * std::sin(12 * u)};
            for (const auto& d : discs)
                if ((u - d.x) * (u - d.x) + (v - d.y) * (v - d.y) < d.r * d.r)
                    for (int k = 0; k < 3; ++k) c[k] = d.colour[k] * (0.6f + 0.4f * v);
            // Covers v from 0.4 up to 0.5, rows 40 to 49 of 100, and hides the discs there.
            if (int(v * 10) == 4) c[0] = c[1] = c[2] = 230 * u;  // a grey bar
            uint8_t* p = &image.rgba[(size_t(y) * width + x) * 4];
            // Clamping comes before the cast, since converting a float outside the range of
            // uint8_t is undefined.
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k] + noise(random), 0.0f, 255.0f));
            p[3] = 255;
        }
    return image;
}

}  // namespace gv::test
