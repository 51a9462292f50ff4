#pragma once
#include <cstdint>

#include "render/render_context.h"

namespace gv {

// Writes every span of every line into the view's pixels (background spans
// in backgroundColor, 0x00RRGGBB), clamped to the view's width, and returns
// the nodes to the pool. Pixels no span covers keep their old value. A frame
// in bands first has each band insert the spans of the frame's triangles on
// its lines; spansDropped then holds what the frame lost.
void EndFrame(RenderContext& context, uint32_t backgroundColor);

}  // namespace gv
