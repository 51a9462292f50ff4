/*
 * Converts between 8-bit sRGB and Oklab. The forward path decodes bytes to linear light by table,
 * mixes the channels into three responses, takes cube roots and mixes again; RgbOf runs the same
 * steps backwards at double precision. The image and palette helpers apply the forward path entry
 * by entry, so their results are directly comparable.
 */
#include "interchange/colour_space.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gv {

namespace {

// sRGB's transfer curve, decoded once for the 256 byte values.
const std::array<float, 256>& LinearOfByte() {
    // Built on the first call and shared afterwards; the language makes this initialisation happen
    // once even with several threads.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Byte 10 (0.0392) is the last on the straight part of the curve and byte 11 (0.0431)
            // the first on the power part.
            t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

uint8_t ByteOfLinear(double linear) {
    const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(std::max(linear, 0.0), 1 / 2.4) - 0.055;
    // The clamp has to come before the cast, because converting a double outside the byte's range
    // is undefined. Out-of-gamut colours do reach this point with values below 0 or above 255.
    return static_cast<uint8_t>(std::clamp(std::nearbyint(c * 255.0), 0.0, 255.0));
}

// The cube root of 0..1 (a little beyond for rounding) by a first guess from
// the float's bits and two Newton steps: as exact as std::cbrt in float and a
// fraction of its time, which matters at a million pixels.
float CubeRoot(float x) {
    // Zero returns exactly 0, where the iteration would only approach it, and a negative's sign
    // bit would spoil the guess made from the bits.
    if (x <= 0) return 0;
    uint32_t bits = std::bit_cast<uint32_t>(x);
    // Dividing the bits by three roughly divides the exponent by three, which is what a cube root
    // does; the steps after it refine the mantissa.
    bits = bits / 3 + 709921077u;
    float y = std::bit_cast<float>(bits);
    y = (2 * y + x / (y * y)) / 3;
    y = (2 * y + x / (y * y)) / 3;
    return (2 * y + x / (y * y)) / 3;
}

}  // namespace

Oklab OklabOf(Rgb srgb) {
    const auto& linear = LinearOfByte();
    const float r = linear[srgb[0]], g = linear[srgb[1]], b = linear[srgb[2]];
    const float l = CubeRoot(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = CubeRoot(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = CubeRoot(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Cubing undoes the cube roots and keeps the sign, so a colour outside the gamut may give negative
// linear values, which ByteOfLinear turns into 0.
Rgb RgbOf(const Oklab& c) {
    const double l = std::pow(c.L + 0.3963377774 * c.a + 0.2158037573 * c.b, 3);
    const double m = std::pow(c.L - 0.1055613458 * c.a - 0.0638541728 * c.b, 3);
    const double s = std::pow(c.L - 0.0894841775 * c.a - 1.2914855480 * c.b, 3);
    return {ByteOfLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            ByteOfLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            ByteOfLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
}

std::vector<Oklab> OklabPixels(const TrueColourImage& image) {
    std::vector<Oklab> pixels(image.rgba.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = OklabOf({image.rgba[4 * i], image.rgba[4 * i + 1], image.rgba[4 * i + 2]});
    return pixels;
}

// The palette must hold at least 3 * count bytes.
std::vector<Oklab> OklabPalette(std::span<const uint8_t> palette, int count) {
    std::vector<Oklab> colours(count);
    for (int i = 0; i < count; ++i) colours[i] = OklabOf({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]});
    return colours;
}

}  // namespace gv
