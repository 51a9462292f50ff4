#pragma once
#include <cstdint>

#include "texture/texture_view_transform.h"
#include "view/input_state.h"

namespace gv {

// The pointer in the texture window as the texture tools measure it. Units
// are Fixed16 texels of the 256-texel square (2^24 spans the texture): >> 10
// gives texture points, >> 16 the 256-units of painting.
struct TexturePointer {
    int64_t ux = 0, uy = 0;    // this turn's pointer
    int64_t pux = 0, puy = 0;  // the previous turn's
    double fx = 0, fy = 0;     // this turn's, in texels, not truncated
    int32_t ds = 0, dt = 0;    // the movement since the previous turn, in texture points
};

// Only for a view with an extent (both scales non-zero).
TexturePointer MeasureTexturePointer(const TextureViewTransform& transform, const InputState& input);

inline TexturePoint PointerTexturePoint(int64_t ux, int64_t uy) {
    return {static_cast<int32_t>(ux >> 10), static_cast<int32_t>(uy >> 10)};
}

inline int32_t PaintUnits(int64_t units) { return static_cast<int32_t>(units >> 16); }

}  // namespace gv
