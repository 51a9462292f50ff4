#include "app/tools/texture_pointer.h"

#include <algorithm>
#include <cmath>

namespace gv {

namespace {

// Window pixels past the view corner; held within a range no window reaches
// so that the shifts of the callers stay in 32 bits.
int64_t Units(int32_t pixel, float scale) {
    const double units = std::trunc(double(pixel) / double(scale));
    return static_cast<int64_t>(std::clamp(units, -1e15, 1e15));
}

}  // namespace

TexturePointer MeasureTexturePointer(const TextureViewTransform& transform, const InputState& input) {
    const float sx = transform.pixelsPerUnitX, sy = transform.pixelsPerUnitY;
    TexturePointer p;
    p.ux = Units(input.mouseX, sx) + transform.offsetX;
    p.uy = Units(input.mouseY, sy) + transform.offsetY;
    p.pux = Units(input.prevMouseX, sx) + transform.offsetX;
    p.puy = Units(input.prevMouseY, sy) + transform.offsetY;
    p.fx = (double(input.mouseX) / double(sx) + double(transform.offsetX)) / 65536.0;
    p.fy = (double(input.mouseY) / double(sy) + double(transform.offsetY)) / 65536.0;
    p.ds = static_cast<int32_t>(Units(input.mouseX - input.prevMouseX, sx) >> 10);
    p.dt = static_cast<int32_t>(Units(input.mouseY - input.prevMouseY, sy) >> 10);
    return p;
}

}  // namespace gv
