#include "render/span_writers.h"

#include <algorithm>
#include <cstring>

#include "model/fixed.h"

namespace gv {

namespace {

constexpr int32_t VALUE_MAX = 16383;  // the top of an 8.6 channel and of a 14-bit texture coordinate

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// Four 32-bit lanes; the compiler keeps them in one vector register.
using FourPixels = uint32_t __attribute__((vector_size(16)));

// Value of a span's channel at pixel x; x differences are 16-bit.
int32_t ValueAt(int32_t value, int32_t gradient, int32_t x, int16_t xRef) {
    const int32_t offset = static_cast<int16_t>(x - xRef);
    return WrapAdd(value, static_cast<int32_t>(static_cast<uint32_t>(offset) * static_cast<uint32_t>(gradient)));
}

// True when value, value + gradient, ... over count pixels all lie in
// 0..VALUE_MAX: the ends do, and in between the sequence is linear and
// cannot wrap.
bool StaysInRange(int32_t value, int32_t gradient, int32_t count) {
    const int64_t end = value + static_cast<int64_t>(gradient) * (count - 1);
    return value >= 0 && value <= VALUE_MAX && end >= 0 && end <= VALUE_MAX;
}

uint32_t Channel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, VALUE_MAX)) >> 6; }

// 8.6 channels, each clamped to 0..16383 and shifted right by 6.
void WriteGouraud(const SpanNode& span, const GouraudValues& fill, uint32_t* row, int32_t first, int32_t last) {
    int32_t r = ValueAt(fill.r, fill.dr, first, span.xRef);
    int32_t g = ValueAt(fill.g, fill.dg, first, span.xRef);
    int32_t b = ValueAt(fill.b, fill.db, first, span.xRef);
    const int32_t count = last - first + 1;
    uint32_t* const out = row + first;
    if (StaysInRange(r, fill.dr, count) && StaysInRange(g, fill.dg, count) && StaysInRange(b, fill.db, count)) {
        // Four pixels a turn in the lanes of one vector register.
        auto lanes = [](int32_t value, int32_t gradient) {
            const auto v = static_cast<uint32_t>(value), d = static_cast<uint32_t>(gradient);
            return FourPixels{v, v + d, v + 2 * d, v + 3 * d};
        };
        FourPixels rs = lanes(r, fill.dr), gs = lanes(g, fill.dg), bs = lanes(b, fill.db);
        const FourPixels rStep = FourPixels{} + 4 * static_cast<uint32_t>(fill.dr);
        const FourPixels gStep = FourPixels{} + 4 * static_cast<uint32_t>(fill.dg);
        const FourPixels bStep = FourPixels{} + 4 * static_cast<uint32_t>(fill.db);
        int32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            const FourPixels pixels = ((rs >> 6) << 16) | ((gs >> 6) << 8) | (bs >> 6);
            std::memcpy(out + i, &pixels, sizeof pixels);
            rs += rStep;
            gs += gStep;
            bs += bStep;
        }
        for (; i < count; ++i) {
            out[i] = Rgb(static_cast<uint32_t>(r + i * fill.dr) >> 6, static_cast<uint32_t>(g + i * fill.dg) >> 6,
                         static_cast<uint32_t>(b + i * fill.db) >> 6);
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        out[i] = Rgb(Channel(r), Channel(g), Channel(b));
        r = WrapAdd(r, fill.dr);
        g = WrapAdd(g, fill.dg);
        b = WrapAdd(b, fill.db);
    }
}

// Unlit and untinted: the palette colours as they are. Texture coordinates
// are clamped to 0..16383, since files can carry any texture point.
void WriteTextured(const SpanNode& span, const TextureValues& fill, const uint32_t* colours, uint32_t* row,
                   int32_t first, int32_t last) {
    const Material& m = *fill.material;
    const uint32_t width = m.textureWidth, height = m.textureHeight;
    const uint8_t* const texels = m.texels;
    int32_t u = ValueAt(fill.u, fill.du, first, span.xRef);
    int32_t v = ValueAt(fill.v, fill.dv, first, span.xRef);
    const int32_t count = last - first + 1;
    uint32_t* const out = row + first;
    if (StaysInRange(u, fill.du, count) && StaysInRange(v, fill.dv, count)) {
        // width * u advances by width * du; both wrap alike in 32 bits.
        uint32_t column = width * static_cast<uint32_t>(u), line = height * static_cast<uint32_t>(v);
        const uint32_t columnStep = width * static_cast<uint32_t>(fill.du);
        const uint32_t lineStep = height * static_cast<uint32_t>(fill.dv);
        auto next = [&] {
            const uint32_t pixel = colours[texels[(line >> 14) * width + (column >> 14)]];
            column += columnStep;
            line += lineStep;
            return pixel;
        };
        // Four pixels a turn: most spans are a few pixels long.
        int32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            out[i] = next();
            out[i + 1] = next();
            out[i + 2] = next();
            out[i + 3] = next();
        }
        for (; i < count; ++i) out[i] = next();
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t cu = static_cast<uint32_t>(std::clamp(u, 0, VALUE_MAX));
        const uint32_t cv = static_cast<uint32_t>(std::clamp(v, 0, VALUE_MAX));
        out[i] = colours[texels[((height * cv) >> 14) * width + ((width * cu) >> 14)]];
        u = WrapAdd(u, fill.du);
        v = WrapAdd(v, fill.dv);
    }
}

// The 256 RGB triples of a palette, red first, as pixels 0x00RRGGBB.
void PalettePixels(const uint8_t* palette, uint32_t (&colours)[256]) {
    for (int k = 0; k < 256; ++k) colours[k] = Rgb(palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]);
}

}  // namespace

void WriteSpan(const RenderContext& context, PaletteCache& palette, const SpanNode& span, uint32_t* row,
               uint32_t backgroundColor) {
    const int32_t first = std::max<int32_t>(span.xStart, 0);
    const int32_t last = std::min<int32_t>(span.xEnd, context.width - 1);
    if (last < first) return;
    switch (span.kind) {
        case SPAN_BACKGROUND: std::fill(row + first, row + last + 1, backgroundColor); break;
        case SPAN_FLAT: std::fill(row + first, row + last + 1, span.fill); break;
        case SPAN_GOURAUD: WriteGouraud(span, context.spanFills[span.fill].gouraud, row, first, last); break;
        case SPAN_TEXTURED: {
            const TextureValues& fill = context.spanFills[span.fill].texture;
            if (fill.material->palette != palette.palette) {
                PalettePixels(fill.material->palette, palette.colours);
                palette.palette = fill.material->palette;
            }
            WriteTextured(span, fill, palette.colours, row, first, last);
            break;
        }
        default: break;
    }
}

}  // namespace gv
