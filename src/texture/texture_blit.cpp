/*
 * Draws a rectangle of the texture scaled to the whole render target by nearest texel, without
 * blending. Each pixel's position is computed afresh from the rectangle's corner, so a rectangle
 * with right below left simply steps backwards and mirrors the picture.
 */
#include "texture/texture_blit.h"

#include <algorithm>

namespace gv {

namespace {

uint32_t PaletteColour(const TextureImage& texture, uint8_t index) {
    // The palette holds three bytes per entry, red first.
    const uint8_t* rgb = &texture.palette[3 * size_t(index)];
    return (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
}

}  // namespace

void DrawTexture(RenderTarget& target, const TextureImage& texture, Fixed16 left, Fixed16 top, Fixed16 right,
                 Fixed16 bottom, uint32_t background) {
    const int width = target.width, height = target.height;
    if (width <= 0 || height <= 0) return;
    uint32_t* pixels = target.pixels.data();
    // A texel array shorter than its stated size is treated like an empty rectangle, as the loops
    // below would read past its end.
    if (right == left || bottom == top || texture.width <= 0 || texture.height <= 0 ||
        texture.texels.size() < size_t(texture.width) * size_t(texture.height)) {
        std::fill(pixels, pixels + size_t(width) * height, background);
        return;
    }
    // 16.16 texels per pixel; 64-bit so that no position wraps.
    const int64_t dx = (int64_t(right) - left) / width, dy = (int64_t(bottom) - top) / height;
    for (int r = 0; r < height; ++r) {
        uint32_t* row = pixels + size_t(r) * width;
        // The shift rounds down, so a position just above the texture gives row -1 and the
        // background, not row 0.
        const int64_t texelRow = (top + r * dy) >> 16;
        if (texelRow < 0 || texelRow >= texture.height) {
            std::fill(row, row + width, background);
            continue;
        }
        const uint8_t* texels = texture.texels.data() + texelRow * texture.width;
        for (int c = 0; c < width; ++c) {
            const int64_t column = (left + c * dx) >> 16;
            row[c] = column < 0 || column >= texture.width ? background : PaletteColour(texture, texels[column]);
        }
    }
}

}  // namespace gv
