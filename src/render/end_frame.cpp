#include "render/end_frame.h"

#include <algorithm>

#include "model/fixed.h"
#include "render/span_buffer.h"

namespace gv {

namespace {

constexpr int32_t TEXTURE_COORD_MAX = 16383;  // 14-bit fraction, just below 1.0

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// Value of a span's channel at pixel x; x differences are 16-bit.
int32_t ValueAt(int32_t value, int32_t gradient, int32_t x, int16_t xRef) {
    const int32_t offset = static_cast<int16_t>(x - xRef);
    return WrapAdd(value, static_cast<int32_t>(static_cast<uint32_t>(offset) * static_cast<uint32_t>(gradient)));
}

// 8.6 channel clamped to 0..255.
uint32_t Channel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 16383)) >> 6; }

void WriteGouraud(const SpanNode& span, const SpanFill& fill, uint32_t* row, int32_t first, int32_t last) {
    int32_t r = ValueAt(fill.r, fill.dr, first, span.xRef);
    int32_t g = ValueAt(fill.g, fill.dg, first, span.xRef);
    int32_t b = ValueAt(fill.b, fill.db, first, span.xRef);
    for (int32_t x = first; x <= last; ++x) {
        row[x] = Rgb(Channel(r), Channel(g), Channel(b));
        r = WrapAdd(r, fill.dr);
        g = WrapAdd(g, fill.dg);
        b = WrapAdd(b, fill.db);
    }
}

// Unlit and untinted: the palette colours as they are.
void WriteTextured(const SpanNode& span, const SpanFill& fill, uint32_t* row, int32_t first, int32_t last) {
    const Material& m = *fill.material;
    const uint32_t width = m.textureWidth, height = m.textureHeight;
    int32_t u = ValueAt(fill.u, fill.du, first, span.xRef);
    int32_t v = ValueAt(fill.v, fill.dv, first, span.xRef);
    for (int32_t x = first; x <= last; ++x) {
        // Files can carry any texture point: sample only inside the texture.
        const uint32_t cu = static_cast<uint32_t>(std::clamp(u, 0, TEXTURE_COORD_MAX));
        const uint32_t cv = static_cast<uint32_t>(std::clamp(v, 0, TEXTURE_COORD_MAX));
        const uint32_t texel = m.texels[((height * cv) >> 14) * width + ((width * cu) >> 14)];
        const uint8_t* rgb = m.palette + 3 * texel;
        row[x] = Rgb(rgb[0], rgb[1], rgb[2]);
        u = WrapAdd(u, fill.du);
        v = WrapAdd(v, fill.dv);
    }
}

void WriteSpan(const RenderContext& context, const SpanNode& span, uint32_t* row, uint32_t backgroundColor) {
    const int32_t first = std::max<int32_t>(span.xStart, 0);
    const int32_t last = std::min<int32_t>(span.xEnd, context.width - 1);
    if (last < first) return;
    switch (span.kind) {
        case SPAN_BACKGROUND: std::fill(row + first, row + last + 1, backgroundColor); break;
        case SPAN_FLAT: std::fill(row + first, row + last + 1, span.fill); break;
        case SPAN_GOURAUD: WriteGouraud(span, context.spanFills[span.fill], row, first, last); break;
        case SPAN_TEXTURED: WriteTextured(span, context.spanFills[span.fill], row, first, last); break;
        default: break;
    }
}

// Lines written side by side: their lists are walked in turn, so that the
// memory loads of one line overlap those of the others. Each lane looks one
// node ahead and fetches that node's successor and fill record early.
constexpr size_t LANES = 8;

}  // namespace

void EndFrame(RenderContext& context, uint32_t backgroundColor) {
    if (!RendererReady(context)) return;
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
                __builtin_prefetch(&nodes[next.successor]);
                if (HasSpanFill(next.kind)) __builtin_prefetch(&context.spanFills[next.fill]);
                WriteSpan(context, current, row[lane], backgroundColor);
                span[lane] = current.successor;
            }
        }
    }
    ResetSpanPool(context);
}

}  // namespace gv
