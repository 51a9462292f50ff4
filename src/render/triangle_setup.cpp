#include "render/triangle_setup.h"

#include <algorithm>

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
};

int32_t Low16Difference(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }

struct FlatFill {
    static constexpr int VALUES = 1;
    uint32_t colour;  // 0x00RRGGBB

    static void Load(const RenderVertex& v, int32_t* out) { out[0] = v.sz; }
    void Fill(RenderContext&, SpanNode& span, const Edge<VALUES>&, const Edge<VALUES>&,
              const Reciprocal&) const {
        span.kind = SPAN_FLAT;
        span.fill = colour;
    }
};

struct GouraudFill {
    static constexpr int VALUES = 4;

    static void Load(const RenderVertex& v, int32_t* out) {
        out[0] = v.sz;
        out[1] = v.tr;
        out[2] = v.tg;
        out[3] = v.tb;
    }
    void Fill(RenderContext& context, SpanNode& span, const Edge<VALUES>& left, const Edge<VALUES>& right,
              const Reciprocal& length) const {
        span.kind = SPAN_GOURAUD;
        span.fill = TakeSpanFill(context);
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

    static void Load(const RenderVertex& v, int32_t* out) {
        out[0] = v.sz;
        out[1] = v.u;
        out[2] = v.v;
    }
    void Fill(RenderContext& context, SpanNode& span, const Edge<VALUES>& left, const Edge<VALUES>& right,
              const Reciprocal& length) const {
        span.kind = SPAN_TEXTURED;
        span.fill = TakeSpanFill(context);
        TextureValues& fill = context.spanFills[span.fill].texture;
        fill.u = left.value[1];
        fill.v = left.value[2];
        fill.du = Divide(WrapSub(right.value[1], left.value[1]), length);
        fill.dv = Divide(WrapSub(right.value[2], left.value[2]), length);
        fill.material = material;
    }
};

// Starts an edge at s heading for e, dy rows below; increments truncate.
template <class Fill>
void StartEdge(const RenderContext& context, Edge<Fill::VALUES>& edge, const RenderVertex& s,
               const RenderVertex& e, int32_t dy) {
    edge.x = static_cast<int32_t>(static_cast<uint32_t>(s.sx) << 16);
    Fill::Load(s, edge.value);
    if (dy == 0) return;
    // 32-bit divisions throughout: a 16-bit dx shifted by 16 still fits, and
    // value differences wrap as 32-bit numbers. A negative dy (only from
    // rows 32768 or more apart) divides directly.
    const Reciprocal rows = LengthReciprocal(context, dy > 0 ? dy : 1);
    auto perRow = [&](int32_t difference) { return dy > 0 ? Divide(difference, rows) : difference / dy; };
    edge.xStep = perRow(static_cast<int32_t>(static_cast<uint32_t>(Low16Difference(e.sx, s.sx)) << 16));
    int32_t end[Fill::VALUES];
    Fill::Load(e, end);
    for (int i = 0; i < Fill::VALUES; ++i) edge.step[i] = perRow(WrapSub(end[i], edge.value[i]));
}

template <class Fill>
void EmitRow(RenderContext& context, int row, const Edge<Fill::VALUES>& left,
             const Edge<Fill::VALUES>& right, const Fill& fill) {
    const int32_t xLeft = left.x / 65536;
    const int32_t xRight = right.x / 65536 - 1;
    if (xLeft > xRight || row < 0 || row >= context.height) return;
    const uint32_t index = TakeSpanNode(context);
    if (index == NO_SPAN) {
        ++context.spansDropped;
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
    fill.Fill(context, span, left, right, length);
    InsertSpan(context, index, row);
}

template <class Fill>
void Walk(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
          const RenderVertex& r, const Fill& fill) {
    // Rotate (never reverse) so that A is on the top row.
    const RenderVertex *a = &p, *b = &q, *c = &r;
    if (q.sy < p.sy && q.sy <= r.sy) {
        a = &q, b = &r, c = &p;
    } else if (r.sy <= p.sy && r.sy < q.sy) {
        a = &r, b = &p, c = &q;
    }
    const int32_t dx1 = Low16Difference(b->sx, a->sx), dy1 = Low16Difference(b->sy, a->sy);
    const int32_t dx2 = Low16Difference(c->sx, a->sx), dy2 = Low16Difference(c->sy, a->sy);
    // Only counter-clockwise on the screen (y down) is drawn.
    if (static_cast<int64_t>(dx1) * dy2 - static_cast<int64_t>(dx2) * dy1 >= 0) return;

    Edge<Fill::VALUES> left, right;  // left runs A to B, right A to C
    StartEdge<Fill>(context, left, *a, *b, dy1);
    StartEdge<Fill>(context, right, *a, *c, dy2);
    const int32_t split = std::min(dy1, dy2), bottom = std::max(dy1, dy2);
    // One loop over both parts: the row set-up has one call site and is inlined.
    // (A split below zero comes only from rows 32768 or more apart: then all
    // rows follow the restarted edge.)
    int row = a->sy;
    for (int32_t k = std::min<int32_t>(split, 0); k < bottom; ++k, ++row) {
        if (k == split) {
            if (dy1 < dy2) {
                StartEdge<Fill>(context, left, *b, *c, Low16Difference(c->sy, b->sy));
            } else {
                StartEdge<Fill>(context, right, *c, *b, Low16Difference(b->sy, c->sy));
            }
        }
        EmitRow(context, row, left, right, fill);
        left.Advance();
        right.Advance();
    }
}

uint32_t FlatChannel(int32_t tinted) { return static_cast<uint32_t>(std::clamp(tinted / 64, 0, 255)); }

}  // namespace

void SetupFlat(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
               const RenderVertex& r, const RenderVertex& flatColor) {
    const FlatFill fill{(FlatChannel(flatColor.tr) << 16) | (FlatChannel(flatColor.tg) << 8) |
                        FlatChannel(flatColor.tb)};
    Walk(context, p, q, r, fill);
}

void SetupGouraud(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                  const RenderVertex& r) {
    Walk(context, p, q, r, GouraudFill{});
}

void SetupTextured(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                   const RenderVertex& r) {
    Walk(context, p, q, r, TextureFill{context.material});
}

}  // namespace gv
