#pragma once
#include "render/render_context.h"

namespace gv {

// Makes every node and fill record of the pool free again and empties the
// lines firstRow..endRow-1, which draw from it.
void ResetSpanPool(RenderContext& context, SpanPool& pool, int firstRow, int endRow);
// The same for the whole view and its one-band pool.
inline void ResetSpanPool(RenderContext& context) { ResetSpanPool(context, context.pool, 0, context.height); }

// Resets the pool, then gives each of its lines one background span over
// 0..width-1 (a line stays empty if no node is left).
void ClearSpanLines(RenderContext& context, SpanPool& pool, int firstRow, int endRow);
inline void ClearSpanBuffer(RenderContext& context) { ClearSpanLines(context, context.pool, 0, context.height); }

// A node from the pool, or NO_SPAN when it is empty.
inline uint32_t TakeSpanNode(RenderContext& context, SpanPool& pool) {
    uint32_t node = pool.freeSpans;
    if (node != NO_SPAN) {
        pool.freeSpans = context.spanNodes[node].successor;
    } else if (pool.spanNodesFresh < pool.end) {
        node = pool.spanNodesFresh++;
    } else {
        return NO_SPAN;
    }
    ++pool.spanNodesInUse;
    return node;
}

// A fill record used by one node. Take it after that node: there is always
// one free then, as no more records than nodes are ever in use.
inline uint32_t TakeSpanFill(RenderContext& context, SpanPool& pool) {
    uint32_t fill = pool.freeFills;
    if (fill != NO_SPAN) {
        pool.freeFills = context.spanFills[fill].references;
    } else {
        fill = pool.spanFillsFresh++;
    }
    context.spanFills[fill].references = 1;
    ++pool.spanFillsInUse;
    return fill;
}
// Frees the node and its share of its fill record.
void FreeSpanNode(RenderContext& context, SpanPool& pool, uint32_t node);

// Inserts the filled span into the row's list, resolving visibility against
// the spans there by depth (smaller is nearer, ties keep the existing span).
// Takes ownership of the node: it ends up linked, split or freed. Pieces that
// need a node when none is free are dropped. The row draws from the pool.
void InsertSpan(RenderContext& context, SpanPool& pool, uint32_t span, int row);

// Depth of the span at pixel x: signed 16-bit z and dz, 32-bit arithmetic.
inline int32_t SpanDepth(const SpanNode& span, int32_t x) {
    const int32_t offset = static_cast<int16_t>(x - span.xRef);
    return static_cast<int16_t>(span.z) + offset * span.dz;
}

// Exact division by a span or edge length >= 1.
inline Reciprocal LengthReciprocal(const RenderContext& context, int32_t length) {
    const auto divisor = static_cast<uint32_t>(length);
    return divisor < context.reciprocals.size() ? context.reciprocals[divisor] : MakeReciprocal(divisor);
}

}  // namespace gv
