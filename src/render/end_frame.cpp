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

void WriteGouraud(const SpanNode& span, uint32_t* row, int32_t first, int32_t last) {
    int32_t r = ValueAt(span.r, span.dr, first, span.xRef);
    int32_t g = ValueAt(span.g, span.dg, first, span.xRef);
    int32_t b = ValueAt(span.b, span.db, first, span.xRef);
    for (int32_t x = first; x <= last; ++x) {
        row[x] = Rgb(Channel(r), Channel(g), Channel(b));
        r = WrapAdd(r, span.dr);
        g = WrapAdd(g, span.dg);
        b = WrapAdd(b, span.db);
    }
}

// Unlit and untinted: the palette colours as they are.
void WriteTextured(const SpanNode& span, uint32_t* row, int32_t first, int32_t last) {
    const Material& m = *span.material;
    const uint32_t width = m.textureWidth, height = m.textureHeight;
    int32_t u = ValueAt(span.u, span.du, first, span.xRef);
    int32_t v = ValueAt(span.v, span.dv, first, span.xRef);
    for (int32_t x = first; x <= last; ++x) {
        // Files can carry any texture point: sample only inside the texture.
        const uint32_t cu = static_cast<uint32_t>(std::clamp(u, 0, TEXTURE_COORD_MAX));
        const uint32_t cv = static_cast<uint32_t>(std::clamp(v, 0, TEXTURE_COORD_MAX));
        const uint32_t texel = m.texels[((height * cv) >> 14) * width + ((width * cu) >> 14)];
        const uint8_t* rgb = m.palette + 3 * texel;
        row[x] = Rgb(rgb[0], rgb[1], rgb[2]);
        u = WrapAdd(u, span.du);
        v = WrapAdd(v, span.dv);
    }
}

void WriteSpan(const SpanNode& span, uint32_t* row, int32_t width, uint32_t backgroundColor) {
    const int32_t first = std::max<int32_t>(span.xStart, 0);
    const int32_t last = std::min<int32_t>(span.xEnd, width - 1);
    if (last < first) return;
    switch (span.kind) {
        case SPAN_BACKGROUND: std::fill(row + first, row + last + 1, backgroundColor); break;
        case SPAN_FLAT:
            std::fill(row + first, row + last + 1,
                      Rgb(static_cast<uint32_t>(span.r), static_cast<uint32_t>(span.g),
                          static_cast<uint32_t>(span.b)));
            break;
        case SPAN_GOURAUD: WriteGouraud(span, row, first, last); break;
        case SPAN_TEXTURED: WriteTextured(span, row, first, last); break;
        default: break;
    }
}

// Lines written side by side: their lists are walked in turn, so that the
// memory loads of one line overlap those of the others.
constexpr size_t LANES = 8;

}  // namespace

void EndFrame(RenderContext& context, uint32_t backgroundColor) {
    if (!RendererReady(context)) return;
    const size_t height = context.scanLines.size();
    for (size_t first = 0; first < height; first += LANES) {
        const size_t lanes = std::min(LANES, height - first);
        const SpanNode* span[LANES];
        const SpanNode* tail[LANES];
        uint32_t* row[LANES];
        for (size_t lane = 0; lane < lanes; ++lane) {
            span[lane] = context.scanLines[first + lane].head.successor;
            tail[lane] = &context.scanLines[first + lane].tail;
            row[lane] = context.pixels + (first + lane) * context.width;
        }
        for (bool busy = true; busy;) {
            busy = false;
            for (size_t lane = 0; lane < lanes; ++lane) {
                if (span[lane] == tail[lane]) continue;
                busy = true;
                __builtin_prefetch(span[lane]->successor);
                WriteSpan(*span[lane], row[lane], context.width, backgroundColor);
                span[lane] = span[lane]->successor;
            }
        }
    }
    ResetSpanPool(context);
}

}  // namespace gv
