#pragma once
#include "render/render_context.h"

namespace gv {

// Draws one triangle of vertices projected in this frame with the current
// material: tints the vertices, drops it when all three are outside, clips it
// when some are, culls it when clockwise on the screen, and inserts its spans.
// A flat triangle shows r's tinted colour. Clipping rewrites the screen
// position of the vertices it keeps.
void DrawTriangle(RenderContext& context, RenderVertex& p, RenderVertex& q, RenderVertex& r);

}  // namespace gv
