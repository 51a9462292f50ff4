#pragma once
#include <cstdint>

namespace gv {

// The surface the triangle path and the span writer read. The texture image
// starts with the same four fields, so the current texture can serve as the
// material and have its tint and kinds set face by face.
struct Material {
    const uint8_t* texels = nullptr;   // palette indices, row-major, rows of textureWidth bytes
    const uint8_t* palette = nullptr;  // 256 RGB triples, red first
    uint32_t textureHeight = 0;
    uint32_t textureWidth = 0;
    uint32_t tintR = 0, tintG = 0, tintB = 0;  // 0..248; a channel is scaled by tint / 256
    uint32_t shadingKind = 0;                  // ShadingKind; any other value draws nothing
    uint32_t fillKind = 0;                     // FillKind
};

// ShadingKind
inline constexpr uint32_t SHADING_FLAT = 0x110;      // flat colour or texture, by fill kind
inline constexpr uint32_t SHADING_FLAT_ALT = 0x111;  // same as SHADING_FLAT
inline constexpr uint32_t SHADING_GOURAUD = 0x112;

// FillKind
inline constexpr uint32_t FILL_COLOR = 2;
inline constexpr uint32_t FILL_TEXTURE = 4;

}  // namespace gv
