#include "render/end_frame.h"

#include <algorithm>

#include "render/span_buffer.h"
#include "render/span_writers.h"

namespace gv {

namespace {

// Lines written side by side: their lists are walked in turn, so that the
// memory loads of one line overlap those of the others. Each lane looks one
// node ahead and fetches that node's successor and fill record early.
constexpr size_t LANES = 16;

}  // namespace

void EndFrame(RenderContext& context, uint32_t backgroundColor) {
    if (!RendererReady(context)) return;
    context.paletteOfColours = nullptr;  // palettes are read afresh each frame
    const SpanNode* const nodes = context.spanNodes.data();
    const size_t height = context.scanLines.size();
    for (size_t first = 0; first < height; first += LANES) {
        const size_t lanes = std::min(LANES, height - first);
        uint32_t span[LANES], tail[LANES];
        uint32_t* row[LANES];
        for (size_t lane = 0; lane < lanes; ++lane) {
            const ScanLine& line = context.scanLines[first + lane];
            span[lane] = nodes[line.head].successor;
            tail[lane] = line.tail;
            row[lane] = context.pixels + (first + lane) * context.width;
        }
        for (bool busy = true; busy;) {
            busy = false;
            for (size_t lane = 0; lane < lanes; ++lane) {
                if (span[lane] == tail[lane]) continue;
                busy = true;
                const SpanNode& current = nodes[span[lane]];
                const SpanNode& next = nodes[current.successor];
                // A node can straddle two cache lines.
                const SpanNode* const after = &nodes[next.successor];
                __builtin_prefetch(after);
                __builtin_prefetch(reinterpret_cast<const char*>(after + 1) - 1);
                if (HasSpanFill(next.kind)) __builtin_prefetch(&context.spanFills[next.fill]);
                WriteSpan(context, current, row[lane], backgroundColor);
                span[lane] = current.successor;
            }
        }
    }
    ResetSpanPool(context);
}

}  // namespace gv
