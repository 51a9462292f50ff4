#include "render/end_frame.h"

#include "render/span_buffer.h"
#include "render/span_writers.h"

namespace gv {

// The spans of one line are disjoint, so the order in which they are
// written does not matter: walking the pool in memory order reads nodes and
// fill records front to back, where walking the lists would jump about.
void EndFrame(RenderContext& context, uint32_t backgroundColor) {
    if (!RendererReady(context)) return;
    context.paletteOfColours = nullptr;  // palettes are read afresh each frame
    const SpanNode* const nodes = context.spanNodes.data();
    for (uint32_t i = 0; i < context.spanNodesFresh; ++i) {
        const SpanNode& span = nodes[i];
        if (span.kind == SPAN_FREE) continue;
        WriteSpan(context, span, context.pixels + static_cast<size_t>(span.row) * context.width, backgroundColor);
    }
    ResetSpanPool(context);
}

}  // namespace gv
