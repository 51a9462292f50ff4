#include "render/end_frame.h"

#include <algorithm>
#include <atomic>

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

// A band's own triangles into its own lines.
void InsertBand(RenderContext& context, SpanBand& band) {
    ClearSpanLines(context, band.pool, band.firstRow, band.endRow);
    for (const uint32_t t : band.triangles) {
        DrawScreenTriangle(context, band.pool, context.triangles[t], band.firstRow, band.endRow);
    }
}

// The frame in one band over the whole view, when a band ran out of nodes:
// the whole pool then serves whichever lines need it.
void RedoInOneBand(RenderContext& context, uint32_t backgroundColor) {
    ClearSpanBuffer(context);
    for (const ScreenTriangle& t : context.triangles) DrawScreenTriangle(context, context.pool, t, 0, context.height);
    WriteLines(context, context.palette, 0, context.height, backgroundColor);
    context.spansDropped += context.pool.spansDropped;
    ResetSpanPool(context);
}

// Each band inserts the spans of its lines and writes them at once. A band
// that dropped a span writes nothing, and the frame is then drawn again in
// one band, which writes every pixel as the one-band frame would.
void EndBandedFrame(RenderContext& context, uint32_t backgroundColor) {
    std::vector<SpanBand>& bands = context.bands;
    std::atomic<bool> dropped{false};
    context.threads->Run(static_cast<unsigned>(bands.size()), [&](unsigned b) {
        SpanBand& band = bands[b];
        InsertBand(context, band);
        if (band.pool.spansDropped > 0) {
            dropped.store(true, std::memory_order_relaxed);
        } else {
            WriteLines(context, band.palette, band.firstRow, band.endRow, backgroundColor);
        }
        ResetSpanPool(context, band.pool, band.firstRow, band.endRow);
    }, context.frameThreads);
    if (dropped.load()) RedoInOneBand(context, backgroundColor);
    context.triangles.clear();
    for (SpanBand& band : bands) band.triangles.clear();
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
