#include "render/end_frame.h"

#include <algorithm>

#include "render/span_buffer.h"
#include "render/span_writers.h"

namespace gv {

namespace {

void WriteSpan(RenderContext& context, const SpanNode& span, uint32_t* row, uint32_t backgroundColor) {
    const int32_t first = std::max<int32_t>(span.xStart, 0);
    const int32_t last = std::min<int32_t>(span.xEnd, context.width - 1);
    if (last < first) return;
    switch (span.kind) {
        case SPAN_BACKGROUND: std::fill(row + first, row + last + 1, backgroundColor); break;
        case SPAN_FLAT: std::fill(row + first, row + last + 1, span.fill); break;
        case SPAN_GOURAUD: WriteGouraud(span, context.spanFills[span.fill].gouraud, row, first, last); break;
        case SPAN_TEXTURED: {
            const TextureValues& fill = context.spanFills[span.fill].texture;
            if (fill.material->palette != context.paletteOfColours) {
                PalettePixels(fill.material->palette, context.paletteColours);
                context.paletteOfColours = fill.material->palette;
            }
            WriteTextured(span, fill, context.paletteColours, row, first, last);
            break;
        }
        default: break;
    }
}

}  // namespace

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
