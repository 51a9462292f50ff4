#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "texture/texture_image.h"

// Painting palette indices into the texture. Positions are in 256-units: 0 to
// 256 spans the texture's width (x) or height (y) whatever its size, so a
// texture point (s, t) is at (s / 64, t / 64). Nothing is ever written
// outside the image: lines and triangles are clipped to it.
namespace gv {

// The entry among 0..254 nearest to the colour (sum of squared channel
// differences; the lower index wins a tie). Entry 255 is never chosen.
enum class ColourForm { COLORREF = 0, RGB = 1 };
uint8_t NearestPaletteEntry(const std::array<uint8_t, 768>& palette, uint32_t colour, ColourForm form);

// The pixel at column width·a/256, row height·b/256; false when that is
// outside the texture.
bool PaintPixel(TextureImage& texture, int32_t a, int32_t b, uint8_t colour);

// A line of the pixels it steps through; the end point is normally not painted.
void PaintLine(TextureImage& texture, float a0, float b0, float a1, float b1, uint8_t colour);

struct PaintTriangle {
    int32_t a[3], b[3];  // the corners in 256-units
};

// Rows from the top corner's to the one above the bottom corner's, each from
// one edge to the other, both ends included.
void FillTriangle(TextureImage& texture, const PaintTriangle& triangle, uint8_t colour);

// The mean colour (0xRRGGBB, channels truncated) of the pixels FillTriangle
// would cover; nothing when it covers none.
std::optional<uint32_t> AverageColour(const TextureImage& texture, const PaintTriangle& triangle);

}  // namespace gv
