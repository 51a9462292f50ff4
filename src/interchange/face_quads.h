#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "model/face_stream.h"
#include "model/object.h"

namespace gv {

// A sprite's square or a line's band in object space, corner by corner with
// its texture point, cut into the triangles (0, 1, 2) and (1, 3, 2) as the
// view cuts it. With no camera to face, both lie across the view from the
// front (the z axis); a line along z lies across y instead.
struct ObjectQuad {
    std::array<std::array<double, 3>, 4> corners;
    std::array<std::array<int32_t, 2>, 4> points;
};

// Nothing when the face has no area to draw: a vertex outside the object, a
// sprite of radius 0, a line of length 0 or with both radii 0.
std::optional<ObjectQuad> SpriteSquare(const ObjectRecord& object, ConstFaceView face);
std::optional<ObjectQuad> LineBand(const ObjectRecord& object, ConstFaceView face);

}  // namespace gv
