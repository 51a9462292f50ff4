#pragma once
#include <span>

#include "model/messages.h"
#include "model/object.h"
#include "render/render_context.h"

namespace gv {

// The screen projections of the object's vertices in the last frame, by
// vertex index; null where the pool had no record for one.
using ProjectedVertices = std::span<const RenderVertex* const>;

struct EdgePick {
    int a = -1, b = -1;
    bool found() const { return a >= 0 && b >= 0; }
};

// The edge of a visible triangle facing the viewer whose projected segment
// passes nearest (x, y), within 5 pixels; triangles with a corner off screen
// are passed over. Edges are tried as (v0, v1), (v0, v2), (v1, v2).
EdgePick PickEdge(const ObjectRecord& object, ProjectedVertices projected, int32_t x, int32_t y,
                  Messages& messages);

}  // namespace gv
