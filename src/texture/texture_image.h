#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gv {

struct TextureView;

// What every texture operation sets, so that the renderer draws the texture as
// a flat-or-textured surface with texture fill.
inline constexpr uint32_t TEXTURE_SHADING_KIND = 272;
inline constexpr uint32_t TEXTURE_FILL_KIND = 4;
inline constexpr int32_t DEFAULT_TEXTURE_SIZE = 256;

// The current texture. It doubles as the renderer's texture material, so its
// fields come in the material's order: what the rasteriser samples first, then
// the tint and the two kinds that the scene drawing sets face by face.
struct TextureImage {
    std::vector<uint8_t> texels;         // width × height palette indices, row 0 first
    std::array<uint8_t, 768> palette{};  // 256 × (red, green, blue)
    int32_t height = 0;
    int32_t width = 0;
    uint32_t tintR = 0, tintG = 0, tintB = 0;  // 0..248
    uint32_t shadingKind = 0;
    uint32_t fillKind = 0;
};

// The 3-3-2 colour cube: entry 32·r + 4·g + b is (32·r, 32·g, 64·b).
std::array<uint8_t, 768> DefaultPalette();

// Replaces the texture by a black one of the given size with the default
// palette and shows all of it. False, changing nothing, for a size outside the
// texture limits (IsTextureSizeValid).
bool NewTexture(TextureImage& texture, TextureView& view, int32_t width, int32_t height);

// The number of distinct palette indices among the pixels.
int CountColoursUsed(std::span<const uint8_t> pixels);

}  // namespace gv
