/*
 * Builds a new texture, whose zeroed texels all show palette entry 0, which is black, and counts
 * the palette entries that a run of pixels uses.
 */
#include "texture/texture_image.h"

#include <bitset>

#include "texture/loaded_image.h"
#include "texture/texture_view.h"

namespace gv {

std::array<uint8_t, 768> DefaultPalette() {
    std::array<uint8_t, 768> palette{};
    for (int n = 0; n < 256; ++n) {
        // Entry 100 becomes (96, 32, 0); the last entry, 255, is (224, 224, 192), so the palette
        // has no full white.
        palette[3 * n] = static_cast<uint8_t>((n >> 5) * 32);
        palette[3 * n + 1] = static_cast<uint8_t>(((n >> 2) & 7) * 32);
        palette[3 * n + 2] = static_cast<uint8_t>((n & 3) * 64);
    }
    return palette;
}

bool NewTexture(TextureImage& texture, TextureView& view, int32_t width, int32_t height) {
    if (!IsTextureSizeValid(width, height)) return false;
    texture.texels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    texture.palette = DefaultPalette();
    texture.height = height;
    texture.width = width;
    texture.shadingKind = TEXTURE_SHADING_KIND;
    texture.fillKind = TEXTURE_FILL_KIND;
    // Reads the width and height, so it comes after they are set.
    ShowWholeTexture(view, texture);
    return true;
}

int CountColoursUsed(std::span<const uint8_t> pixels) {
    std::bitset<256> used;
    for (const uint8_t index : pixels) used.set(index);
    return static_cast<int>(used.count());
}

}  // namespace gv
