#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_view_transform.h"

namespace gv {

// Selection modes of the rectangle tools.
inline constexpr int SELECT_CLEAR = 0;
inline constexpr int SELECT_SET = 1;
inline constexpr int SELECT_TOGGLE = 2;

// A rectangle of window pixels, corners included, with x0 <= x1 and y0 <= y1.
struct WindowRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Sets a 0/1 flag to the mode, or toggles it with SELECT_TOGGLE.
inline void ApplySelectMode(uint8_t& flag, int mode) {
    flag = mode == SELECT_TOGGLE ? static_cast<uint8_t>(flag ? 0 : 1) : static_cast<uint8_t>(mode);
}

// The vertex a texture point belongs to: a sprite's two points follow its one
// vertex, a line's and a triangle's points their own corner.
inline uint32_t PointVertex(ConstFaceView face, int k) {
    return face.vertex(k < face.vertexCount() ? k : face.vertexCount() - 1);
}

// Every texture point of a shown face whose vertex is shown and which the
// transform puts inside the rectangle gets its own, its vertex's and its
// face's selection set by the mode (toggled, a face once per point). True
// when any point matched; with stopAtFirst it returns after the first. An
// unknown face type stops the walk with "Unhandled face type!".
bool SelectTexturePointsInRectangle(ObjectRecord& object, const TextureViewTransform& transform,
                                    const WindowRect& rect, int mode, bool stopAtFirst, Messages& messages);

}  // namespace gv
