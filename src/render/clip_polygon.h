#pragma once
#include "render/render_context.h"

namespace gv {

inline constexpr int CLIP_LIST_CAPACITY = 511;

// Clips the polygon in place against x <= w, -w <= x, y <= w, -w <= y,
// z <= w, -w <= z (on the plane counts as inside). vertices has room for
// CLIP_LIST_CAPACITY entries; new vertices take pool slots from the clip
// scratch index on, with u, v and, for Gouraud shading, the tinted colour
// interpolated. Returns the count left, 0 when fewer than 3 remain or the
// scratch slots run out.
int ClipPolygon(RenderContext& context, int count, RenderVertex** vertices);

}  // namespace gv
