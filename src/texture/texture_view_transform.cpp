/*
 * Converts between texture points and window pixels through a common unit in which the texture's
 * full side is 2^24. The view's corner is turned into that unit once, then subtracted on the way
 * to the window and added back on the way to a point. Both directions use the same scale, in
 * pixels per unit, with each axis on its own.
 */
#include "texture/texture_view_transform.h"

#include <algorithm>
#include <cmath>

#include "model/fixed.h"

namespace gv {

namespace {

// Fixed16 texels to normalised units << 10: edge * 256 / size.
int64_t Offset(Fixed16 edge, int32_t size) {
    if (size <= 0) return 0;
    // For a 256-texel side an edge at texel 64 is 64 * 65536, giving 4194304, the same as the
    // point s = 4096 times 1024, so that point lands on pixel 0.
    return static_cast<int64_t>(std::trunc(double(edge) * 256.0 / size));
}

// Truncated toward zero, saturating at the int32 range (NaN gives 0); kept
// here inline, as every texture point drawn passes through it.
inline int32_t Truncate(double value) {
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int32_t ToWindow(double units, int64_t offset, float scale) {
    return Truncate((units - double(offset)) * double(scale));
}

int32_t ToPoint(int32_t pixel, int64_t offset, float scale) {
    const double units = scale == 0 ? 0.0 : std::trunc(double(pixel) / double(scale));
    // The clamp keeps the conversion to 64 bits in range; the shift rounds down, so a sum of -1
    // gives point -1, not 0.
    const int64_t shifted = (static_cast<int64_t>(std::clamp(units, -1e15, 1e15)) + offset) >> 10;
    return static_cast<int32_t>(std::clamp<int64_t>(shifted, INT32_MIN, INT32_MAX));
}

}  // namespace

TextureViewTransform MakeTextureViewTransform(const TextureView& view, const TextureImage& texture,
                                              float pixelsPerUnitX, float pixelsPerUnitY) {
    return {Offset(view.viewLeft, texture.width), Offset(view.viewTop, texture.height), pixelsPerUnitX,
            pixelsPerUnitY};
}

WindowPoint TexturePointToWindow(const TextureViewTransform& transform, int32_t s, int32_t t) {
    return {ToWindow(double(s) * 1024.0, transform.offsetX, transform.pixelsPerUnitX),
            ToWindow(double(t) * 1024.0, transform.offsetY, transform.pixelsPerUnitY)};
}

WindowPoint TextureFractionToWindow(const TextureViewTransform& transform, float s, float t) {
    return {ToWindow(double(s) * 16777216.0, transform.offsetX, transform.pixelsPerUnitX),
            ToWindow(double(t) * 16777216.0, transform.offsetY, transform.pixelsPerUnitY)};
}

TexturePoint WindowToTexturePoint(const TextureViewTransform& transform, int32_t x, int32_t y) {
    return {ToPoint(x, transform.offsetX, transform.pixelsPerUnitX),
            ToPoint(y, transform.offsetY, transform.pixelsPerUnitY)};
}

}  // namespace gv
