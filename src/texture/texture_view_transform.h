#pragma once
#include <cstdint>

#include "texture/texture_image.h"
#include "texture/texture_view.h"

namespace gv {

// The mapping between texture points (16384 spans the texture) and texture
// window pixels that every texture-window operation uses.
struct TextureViewTransform {
    // The view corner in normalised units shifted left by 10 bits, truncated.
    int64_t offsetX = 0, offsetY = 0;
    float pixelsPerUnitX = 0, pixelsPerUnitY = 0;  // the frame's scales
};

struct WindowPoint {
    int32_t x = 0, y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

struct TexturePoint {
    int32_t s = 0, t = 0;
    friend bool operator==(const TexturePoint&, const TexturePoint&) = default;
};

TextureViewTransform MakeTextureViewTransform(const TextureView& view, const TextureImage& texture,
                                              float pixelsPerUnitX, float pixelsPerUnitY);

// A texture point lands exactly over the texel the view shows for it.
WindowPoint TexturePointToWindow(const TextureViewTransform& transform, int32_t s, int32_t t);

// A point in fractions of the texture's size (the shadow corners).
WindowPoint TextureFractionToWindow(const TextureViewTransform& transform, float s, float t);

// The inverse, for painting, the zoom anchor and the shadow corners. With a
// scale of 0 (an empty view) the window offset counts as 0.
TexturePoint WindowToTexturePoint(const TextureViewTransform& transform, int32_t x, int32_t y);

}  // namespace gv
