#include "render/end_frame.h"

#include <algorithm>

#include "render/span_buffer.h"
#include "render/span_writers.h"
#include "render/triangle_setup.h"

namespace gv {

namespace {

// Lines written side by side: their lists are walked in turn, so that the
// memory loads of one line overlap those of the others. Each lane looks one
// node ahead and fetches that node's successor and fill record early.
constexpr size_t LANES = 16;

void WriteLines(RenderContext& context, PaletteCache& palette, size_t firstRow, size_t endRow,
                uint32_t backgroundColor) {
    palette.palette = nullptr;  // palettes are read afresh each frame
    const SpanNode* const nodes = context.spanNodes.data();
    for (size_t first = firstRow; first < endRow; first += LANES) {
        const size_t lanes = std::min(LANES, endRow - first);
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
                WriteSpan(context, palette, current, row[lane], backgroundColor);
                span[lane] = current.successor;
            }
        }
    }
}

void InsertBand(RenderContext& context, SpanPool& pool, int firstRow, int endRow) {
    ClearSpanLines(context, pool, firstRow, endRow);
    for (const ScreenTriangle& t : context.triangles) DrawScreenTriangle(context, pool, t, firstRow, endRow);
}

// The frame in one band over the whole view, when a band ran out of nodes:
// the whole pool then serves whichever lines need it.
void RedoInOneBand(RenderContext& context, uint32_t backgroundColor) {
    InsertBand(context, context.pool, 0, context.height);
    WriteLines(context, context.palette, 0, context.height, backgroundColor);
    context.spansDropped += context.pool.spansDropped;
    ResetSpanPool(context);
}

// Each band inserts the spans of its lines; only when no band dropped any
// do they write them, as the one-band frame would.
void EndBandedFrame(RenderContext& context, uint32_t backgroundColor) {
    std::vector<SpanBand>& bands = context.bands;
    const auto count = static_cast<unsigned>(bands.size());
    context.threads->Run(count, [&](unsigned b) { InsertBand(context, bands[b].pool, bands[b].firstRow, bands[b].endRow); });
    const bool dropped = std::any_of(bands.begin(), bands.end(), [](const SpanBand& band) { return band.pool.spansDropped > 0; });
    if (dropped) {
        RedoInOneBand(context, backgroundColor);
    } else {
        context.threads->Run(count, [&](unsigned b) {
            SpanBand& band = bands[b];
            WriteLines(context, band.palette, band.firstRow, band.endRow, backgroundColor);
            ResetSpanPool(context, band.pool, band.firstRow, band.endRow);
        });
    }
    context.triangles.clear();
}

}  // namespace

void EndFrame(RenderContext& context, uint32_t backgroundColor) {
    if (!RendererReady(context)) return;
    if (!context.bands.empty()) {
        EndBandedFrame(context, backgroundColor);
        return;
    }
    WriteLines(context, context.palette, 0, context.height, backgroundColor);
    context.spansDropped += context.pool.spansDropped;
    ResetSpanPool(context);
}

}  // namespace gv
