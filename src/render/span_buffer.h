#pragma once
#include "render/render_context.h"

namespace gv {

// Empties every line and makes every node free again.
void ResetSpanPool(RenderContext& context);

// Resets the pool, then gives each line one background span over
// 0..width-1 (a line stays empty if no node is left).
void ClearSpanBuffer(RenderContext& context);

// A node from the free list, or null when the pool is empty.
SpanNode* TakeSpanNode(RenderContext& context);
void FreeSpanNode(RenderContext& context, SpanNode* node);

// Inserts the filled span into the row's list, resolving visibility against
// the spans there by depth (smaller is nearer, ties keep the existing span).
// Takes ownership of the node: it ends up linked, split or freed. Pieces that
// need a node when none is free are dropped.
void InsertSpan(RenderContext& context, SpanNode* span, int row);

// Depth of the span at pixel x: signed 16-bit z and dz, 32-bit arithmetic.
inline int32_t SpanDepth(const SpanNode& span, int32_t x) {
    const int32_t offset = static_cast<int16_t>(x - span.xRef);
    return static_cast<int16_t>(span.z) + offset * static_cast<int16_t>(span.dz);
}

}  // namespace gv
