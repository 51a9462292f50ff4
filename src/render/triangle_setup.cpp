#include "render/triangle_setup.h"

#include <algorithm>
#include <new>

#include "model/fixed.h"
#include "render/span_buffer.h"

namespace gv {

namespace {

// One edge of the triangle: x in 16.16 and the interpolated values (depth
// first, from the unsigned 16-bit sz, then the fill's), each with its
// per-scanline increment.
template <int N>
struct Edge {
    int32_t x = 0, xStep = 0;
    int32_t value[N] = {}, step[N] = {};

    void Advance() {
        x = WrapAdd(x, xStep);
        for (int i = 0; i < N; ++i) value[i] = WrapAdd(value[i], step[i]);
    }
    // The same as n calls of Advance: wrapped sums are sums modulo 2^32.
    void AdvanceBy(int32_t n) {
        auto times = [n](int32_t step) {
            return static_cast<int32_t>(static_cast<uint32_t>(step) * static_cast<uint32_t>(n));
        };
        x = WrapAdd(x, times(xStep));
        for (int i = 0; i < N; ++i) value[i] = WrapAdd(value[i], times(step[i]));
    }
};

int32_t Low16Difference(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }

struct FlatFill {
    static constexpr int VALUES = 1;
    uint32_t colour;  // 0x00RRGGBB

    void Fill(RenderContext&, SpanPool&, SpanNode& span, const Edge<VALUES>&, const Edge<VALUES>&,
              const Reciprocal&) const {
        span.kind = SPAN_FLAT;
        span.fill = colour;
    }
};

struct GouraudFill {
    static constexpr int VALUES = 4;

    void Fill(RenderContext& context, SpanPool& pool, SpanNode& span, const Edge<VALUES>& left, const Edge<VALUES>& right,
              const Reciprocal& length) const {
        span.kind = SPAN_GOURAUD;
        span.fill = TakeSpanFill(context, pool);
        GouraudValues& fill = context.spanFills[span.fill].gouraud;
        fill.r = left.value[1];
        fill.g = left.value[2];
        fill.b = left.value[3];
        fill.dr = Divide(WrapSub(right.value[1], left.value[1]), length);
        fill.dg = Divide(WrapSub(right.value[2], left.value[2]), length);
        fill.db = Divide(WrapSub(right.value[3], left.value[3]), length);
    }
};

struct TextureFill {
    static constexpr int VALUES = 3;
    const Material* material;

    void Fill(RenderContext& context, SpanPool& pool, SpanNode& span, const Edge<VALUES>& left, const Edge<VALUES>& right,
              const Reciprocal& length) const {
        span.kind = SPAN_TEXTURED;
        span.fill = TakeSpanFill(context, pool);
        TextureValues& fill = context.spanFills[span.fill].texture;
        fill.u = left.value[1];
        fill.v = left.value[2];
        fill.du = Divide(WrapSub(right.value[1], left.value[1]), length);
        fill.dv = Divide(WrapSub(right.value[2], left.value[2]), length);
        fill.material = material;
    }
};

// Starts an edge at s heading for e, dy rows below; increments truncate.
template <int N>
void StartEdge(const RenderContext& context, Edge<N>& edge, const ScreenCorner& s, const ScreenCorner& e,
               int32_t dy) {
    edge = {};
    edge.x = static_cast<int32_t>(static_cast<uint32_t>(s.sx) << 16);
    for (int i = 0; i < N; ++i) edge.value[i] = s.value[i];
    if (dy == 0) return;
    // 32-bit divisions throughout: a 16-bit dx shifted by 16 still fits, and
    // value differences wrap as 32-bit numbers. A negative dy (only from
    // rows 32768 or more apart) divides directly.
    const Reciprocal rows = LengthReciprocal(context, dy > 0 ? dy : 1);
    auto perRow = [&](int32_t difference) { return dy > 0 ? Divide(difference, rows) : difference / dy; };
    edge.xStep = perRow(static_cast<int32_t>(static_cast<uint32_t>(Low16Difference(e.sx, s.sx)) << 16));
    for (int i = 0; i < N; ++i) edge.step[i] = perRow(WrapSub(e.value[i], edge.value[i]));
}

template <class Fill>
void EmitRow(RenderContext& context, SpanPool& pool, int row, const Edge<Fill::VALUES>& left,
             const Edge<Fill::VALUES>& right, const Fill& fill) {
    const int32_t xLeft = left.x / 65536;
    const int32_t xRight = right.x / 65536 - 1;
    if (xLeft > xRight || row < 0 || row >= context.height) return;
    const uint32_t index = TakeSpanNode(context, pool);
    if (index == NO_SPAN) {
        ++pool.spansDropped;
        return;
    }
    SpanNode& span = context.spanNodes[index];
    span.xRef = span.xStart = static_cast<int16_t>(xLeft);
    span.xEnd = static_cast<int16_t>(xRight);
    const Reciprocal length = LengthReciprocal(context, xRight - xLeft + 1);
    const int32_t zLeft = static_cast<uint16_t>(left.value[0]);
    const int32_t zRight = static_cast<uint16_t>(right.value[0]);
    span.z = static_cast<uint16_t>(zLeft);
    span.dz = static_cast<int16_t>(Divide(zRight - zLeft, length));
    fill.Fill(context, pool, span, left, right, length);
    InsertSpan(context, pool, index, row);
}

// Walks the rows firstRow..endRow-1 of the triangle. The edges run from the
// top corner A (left to B, right to C) and the shorter one restarts at its
// end; a walk that starts below the top advances the edges there at once.
template <class Fill>
void Walk(RenderContext& context, SpanPool& pool, const ScreenTriangle& t, const Fill& fill, int firstRow,
          int endRow) {
    const ScreenCorner &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
    const int32_t dy1 = Low16Difference(b.sy, a.sy), dy2 = Low16Difference(c.sy, a.sy);
    const int32_t split = std::min(dy1, dy2), bottom = std::max(dy1, dy2);
    // A split below zero comes only from rows 32768 or more apart: then all
    // rows follow the restarted edge. Step k is row a.sy + k - kStart.
    const int32_t kStart = std::min<int32_t>(split, 0);
    const int32_t kFirst = std::max(kStart, kStart + firstRow - a.sy);
    const int32_t kEnd = std::min(bottom, kStart + endRow - a.sy);
    if (kFirst >= kEnd) return;

    Edge<Fill::VALUES> left, right;
    auto restart = [&] {
        if (dy1 < dy2) {
            StartEdge(context, left, b, c, Low16Difference(c.sy, b.sy));
        } else {
            StartEdge(context, right, c, b, Low16Difference(b.sy, c.sy));
        }
    };
    StartEdge(context, left, a, b, dy1);
    StartEdge(context, right, a, c, dy2);
    if (kFirst > split) {
        left.AdvanceBy(split - kStart);
        right.AdvanceBy(split - kStart);
        restart();
        left.AdvanceBy(kFirst - split);
        right.AdvanceBy(kFirst - split);
    } else {
        left.AdvanceBy(kFirst - kStart);
        right.AdvanceBy(kFirst - kStart);
    }
    // One loop over both parts: the row set-up has one call site and is inlined.
    int row = a.sy + kFirst - kStart;
    for (int32_t k = kFirst; k < kEnd; ++k, ++row) {
        if (k == split) restart();
        EmitRow(context, pool, row, left, right, fill);
        left.Advance();
        right.Advance();
    }
}

void Load(const RenderVertex& v, ScreenCorner& corner, int32_t v1, int32_t v2, int32_t v3) {
    corner.sx = v.sx;
    corner.sy = v.sy;
    corner.value[0] = v.sz;
    corner.value[1] = v1;
    corner.value[2] = v2;
    corner.value[3] = v3;
}

// Turns (never reverses) the corners so that the first is on the top row;
// false when the triangle is clockwise on the screen (y down) or degenerate.
bool Orient(ScreenTriangle& t) {
    const ScreenCorner p = t.corner[0], q = t.corner[1], r = t.corner[2];
    if (q.sy < p.sy && q.sy <= r.sy) {
        t.corner[0] = q, t.corner[1] = r, t.corner[2] = p;
    } else if (r.sy <= p.sy && r.sy < q.sy) {
        t.corner[0] = r, t.corner[1] = p, t.corner[2] = q;
    }
    const ScreenCorner &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
    const int32_t dx1 = Low16Difference(b.sx, a.sx), dy1 = Low16Difference(b.sy, a.sy);
    const int32_t dx2 = Low16Difference(c.sx, a.sx), dy2 = Low16Difference(c.sy, a.sy);
    return static_cast<int64_t>(dx1) * dy2 - static_cast<int64_t>(dx2) * dy1 < 0;
}

// The rows a walk of the triangle visits, cut to the view: from the top
// corner down to the lower of the two edge ends, bottom row excluded.
struct Rows {
    int first, end;
};
Rows RowsOf(const RenderContext& context, const ScreenTriangle& t) {
    const int32_t dy1 = Low16Difference(t.corner[1].sy, t.corner[0].sy);
    const int32_t dy2 = Low16Difference(t.corner[2].sy, t.corner[0].sy);
    const int32_t rows = std::max(dy1, dy2) - std::min<int32_t>(std::min(dy1, dy2), 0);
    const int32_t top = t.corner[0].sy;
    return {std::max(top, 0), std::min(top + rows, static_cast<int32_t>(context.height))};
}

// Kept once for the frame, and named in each band its rows reach, when the
// frame is drawn in bands; else walked at once.
void Rasterise(RenderContext& context, ScreenTriangle& t) {
    if (!Orient(t)) return;
    if (context.bands.empty()) {
        DrawScreenTriangle(context, context.pool, t, 0, context.height);
        return;
    }
    const Rows rows = RowsOf(context, t);
    if (rows.first >= rows.end) return;
    const auto index = static_cast<uint32_t>(context.triangles.size());
    const unsigned firstBand = context.rowBands[rows.first], lastBand = context.rowBands[rows.end - 1];
    try {
        context.triangles.push_back(t);
        for (unsigned b = firstBand; b <= lastBand; ++b) context.bands[b].triangles.push_back(index);
    } catch (const std::bad_alloc&) {
        ++context.spansDropped;  // counted as one lost span
    }
}

uint32_t FlatChannel(int32_t tinted) { return static_cast<uint32_t>(std::clamp(tinted / 64, 0, 255)); }

}  // namespace

void DrawScreenTriangle(RenderContext& context, SpanPool& pool, const ScreenTriangle& t, int firstRow, int endRow) {
    switch (t.fillKind) {
        case TRIANGLE_FLAT: Walk(context, pool, t, FlatFill{t.colour}, firstRow, endRow); break;
        case TRIANGLE_GOURAUD: Walk(context, pool, t, GouraudFill{}, firstRow, endRow); break;
        default: Walk(context, pool, t, TextureFill{t.material}, firstRow, endRow); break;
    }
}

void SetupFlat(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
               const RenderVertex& r, const RenderVertex& flatColor) {
    ScreenTriangle t;
    t.fillKind = TRIANGLE_FLAT;
    t.colour = (FlatChannel(flatColor.tr) << 16) | (FlatChannel(flatColor.tg) << 8) | FlatChannel(flatColor.tb);
    Load(p, t.corner[0], 0, 0, 0);
    Load(q, t.corner[1], 0, 0, 0);
    Load(r, t.corner[2], 0, 0, 0);
    Rasterise(context, t);
}

void SetupGouraud(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                  const RenderVertex& r) {
    ScreenTriangle t;
    t.fillKind = TRIANGLE_GOURAUD;
    Load(p, t.corner[0], p.tr, p.tg, p.tb);
    Load(q, t.corner[1], q.tr, q.tg, q.tb);
    Load(r, t.corner[2], r.tr, r.tg, r.tb);
    Rasterise(context, t);
}

void SetupTextured(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                   const RenderVertex& r) {
    ScreenTriangle t;
    t.fillKind = TRIANGLE_TEXTURED;
    t.material = context.material;
    Load(p, t.corner[0], p.u, p.v, 0);
    Load(q, t.corner[1], q.u, q.v, 0);
    Load(r, t.corner[2], r.u, r.v, 0);
    Rasterise(context, t);
}

}  // namespace gv
