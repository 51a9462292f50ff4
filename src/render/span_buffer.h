#pragma once
#include "render/render_context.h"

namespace gv {

// Empties every line and makes every node and fill record free again.
void ResetSpanPool(RenderContext& context);

// Resets the pool, then gives each line one background span over
// 0..width-1 (a line stays empty if no node is left).
void ClearSpanBuffer(RenderContext& context);

// A node from the pool, or NO_SPAN when it is empty.
inline uint32_t TakeSpanNode(RenderContext& context) {
    uint32_t node = context.freeSpans;
    if (node != NO_SPAN) {
        context.freeSpans = context.spanNodes[node].successor;
    } else if (context.spanNodesFresh < context.spanNodeCapacity) {
        node = context.spanNodesFresh++;
    } else {
        return NO_SPAN;
    }
    ++context.spanNodesInUse;
    return node;
}

// A fill record used by one node. Take it after that node: there is always
// one free then, as no more records than nodes are ever in use.
inline uint32_t TakeSpanFill(RenderContext& context) {
    uint32_t fill = context.freeFills;
    if (fill != NO_SPAN) {
        context.freeFills = context.spanFills[fill].references;
    } else {
        fill = context.spanFillsFresh++;
    }
    context.spanFills[fill].references = 1;
    ++context.spanFillsInUse;
    return fill;
}
// Frees the node and its share of its fill record.
void FreeSpanNode(RenderContext& context, uint32_t node);

// Inserts the filled span into the row's list, resolving visibility against
// the spans there by depth (smaller is nearer, ties keep the existing span).
// Takes ownership of the node: it ends up linked, split or freed. Pieces that
// need a node when none is free are dropped.
void InsertSpan(RenderContext& context, uint32_t span, int row);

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
