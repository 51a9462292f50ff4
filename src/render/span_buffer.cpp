#include "render/span_buffer.h"

#include <algorithm>

namespace gv {

namespace {

struct Interval {
    int32_t start = 0, end = -1;  // empty when end < start
};

// A stretch of pixels after resolving an overlap and the span that owns it.
struct Piece {
    Interval extent;
    bool isNew = false;  // owned by the span being inserted
};

void LinkEmpty(SpanNode* nodes, ScanLine& line) {
    nodes[line.head].successor = line.tail;
    nodes[line.tail].predecessor = line.head;
    line.hint = line.head;
}

// The first span that can meet one starting at x: nodes before it end before x.
uint32_t SearchStart(const SpanNode* nodes, const ScanLine& line, int32_t x) {
    uint32_t node = line.hint;
    while (nodes[node].xStart > x) node = nodes[node].predecessor;
    return node == line.head ? nodes[node].successor : node;
}

void LinkBefore(SpanNode* nodes, uint32_t next, uint32_t node) {
    const uint32_t previous = nodes[next].predecessor;
    nodes[node].predecessor = previous;
    nodes[node].successor = next;
    nodes[previous].successor = node;
    nodes[next].predecessor = node;
}

// The pixels of O's extent, cut to N's, where N is nearer, when neither is
// in front at both of O's ends: between crossing lines x < xc goes to the
// one nearer on the left.
Interval NearerAtCrossing(const SpanNode& n, const SpanNode& o) {
    const int32_t os = o.xStart, oe = o.xEnd;
    const int64_t ndz = n.dz, odz = o.dz;
    if (ndz == odz) return {};  // the same line: the existing span stays
    const int64_t xc = (ndz * n.xRef - odz * o.xRef - static_cast<int16_t>(n.z) +
                        static_cast<int16_t>(o.z)) / (ndz - odz);
    if (xc < os || xc > oe) return {};
    const int32_t crossing = static_cast<int32_t>(xc);
    const Interval part = odz < ndz ? Interval{os, crossing - 1} : Interval{crossing, oe};
    return {std::max<int32_t>(part.start, n.xStart), std::min<int32_t>(part.end, n.xEnd)};
}

// The stretches N's part left of O, O, N's nearer part, O, N's part right of
// O, in x order, with the empty ones left out and neighbours of one owner merged.
int OrderPieces(const SpanNode& n, const SpanNode& o, Piece (&pieces)[5]) {
    const int32_t os = o.xStart, oe = o.xEnd, ns = n.xStart, ne = n.xEnd;
    const int32_t nAtStart = SpanDepth(n, os), nAtEnd = SpanDepth(n, oe);
    const int32_t oAtStart = SpanDepth(o, os), oAtEnd = SpanDepth(o, oe);
    // One span in front at both of O's ends, most overlaps: the nearer one
    // takes the whole overlap, which merges the stretches below directly.
    int count = 0;
    if (nAtStart < oAtStart && nAtEnd < oAtEnd) {
        if (os < ns) pieces[count++] = {{os, ns - 1}, false};
        pieces[count++] = {{ns, ne}, true};
        if (ne < oe) pieces[count++] = {{ne + 1, oe}, false};
        return count;
    }
    if (oAtStart < nAtStart && oAtEnd < nAtEnd) {
        if (ns < os) pieces[count++] = {{ns, os - 1}, true};
        pieces[count++] = {{os, oe}, false};
        if (oe < ne) pieces[count++] = {{oe + 1, ne}, true};
        return count;
    }
    const Interval near = NearerAtCrossing(n, o);
    const bool nearEmpty = near.end < near.start;
    const Piece candidates[5] = {
        {{n.xStart, o.xStart - 1}, true},
        {{o.xStart, nearEmpty ? o.xEnd : near.start - 1}, false},
        {near, true},
        {{nearEmpty ? o.xEnd + 1 : near.end + 1, o.xEnd}, false},
        {{o.xEnd + 1, n.xEnd}, true},
    };
    for (const Piece& piece : candidates) {
        if (piece.extent.end < piece.extent.start) continue;
        if (count > 0 && pieces[count - 1].isNew == piece.isNew) {
            pieces[count - 1].extent.end = piece.extent.end;
        } else {
            pieces[count++] = piece;
        }
    }
    return count;
}

// The node for the next piece of one owner: the owner itself first, then
// copies, which share the owner's fill record.
uint32_t NodeForPiece(RenderContext& context, uint32_t owner, bool& ownerUsed) {
    if (!ownerUsed) {
        ownerUsed = true;
        return owner;
    }
    const uint32_t copy = TakeSpanNode(context);
    if (copy == NO_SPAN) {
        ++context.spansDropped;
        return NO_SPAN;
    }
    SpanNode& node = context.spanNodes[copy];
    node = context.spanNodes[owner];
    if (HasSpanFill(node.kind)) ++context.spanFills[node.fill].references;
    return copy;
}

// The common case, N inside O and in front of it: O keeps the pixels left
// and right of N, the right piece in a copy. Gives the same pieces as the
// general resolution below.
void SplitAround(RenderContext& context, ScanLine& line, uint32_t o, uint32_t n) {
    SpanNode* const nodes = context.spanNodes.data();
    const int16_t oEnd = nodes[o].xEnd;
    uint32_t cursor = nodes[o].predecessor;
    const uint32_t after = nodes[o].successor;
    bool oUsed = false;
    if (nodes[o].xStart < nodes[n].xStart) {
        nodes[o].xEnd = static_cast<int16_t>(nodes[n].xStart - 1);
        cursor = o;
        oUsed = true;
    }
    nodes[cursor].successor = n;
    nodes[n].predecessor = cursor;
    cursor = n;
    if (nodes[n].xEnd < oEnd) {
        const uint32_t right = NodeForPiece(context, o, oUsed);
        if (right != NO_SPAN) {
            nodes[right].xStart = static_cast<int16_t>(nodes[n].xEnd + 1);
            nodes[right].xEnd = oEnd;
            nodes[cursor].successor = right;
            nodes[right].predecessor = cursor;
            cursor = right;
        }
    }
    nodes[cursor].successor = after;
    nodes[after].predecessor = cursor;
    if (!oUsed) FreeSpanNode(context, o);
    line.hint = cursor;
}

// N inside O with one of them in front at both of O's ends, resolved without
// the general ordering of pieces; false when the depths need it.
[[gnu::always_inline]] inline bool ResolveInside(RenderContext& context, ScanLine& line, uint32_t o, uint32_t n) {
    const SpanNode& os = context.spanNodes[o];
    const SpanNode& ns = context.spanNodes[n];
    const int32_t nAtStart = SpanDepth(ns, os.xStart), nAtEnd = SpanDepth(ns, os.xEnd);
    const int32_t oAtStart = SpanDepth(os, os.xStart), oAtEnd = SpanDepth(os, os.xEnd);
    if (nAtStart < oAtStart && nAtEnd < oAtEnd) {
        SplitAround(context, line, o, n);
        return true;
    }
    if (oAtStart < nAtStart && oAtEnd < nAtEnd) {
        FreeSpanNode(context, n);
        line.hint = o;
        return true;
    }
    return false;
}

// Resolves N against the spans from O, the first that can meet it, on:
// every case the fast path of InsertSpan leaves.
[[gnu::noinline]] void InsertFrom(RenderContext& context, ScanLine& line, uint32_t o, uint32_t n) {
    SpanNode* const nodes = context.spanNodes.data();
    for (;;) {
        while (nodes[o].xEnd < nodes[n].xStart) o = nodes[o].successor;
        if (o == line.tail || nodes[o].xStart > nodes[n].xEnd) {
            LinkBefore(nodes, o, n);
            line.hint = n;
            return;
        }
        if (nodes[o].xStart <= nodes[n].xStart && nodes[n].xEnd <= nodes[o].xEnd &&
            ResolveInside(context, line, o, n)) {
            return;
        }
        Piece pieces[5];
        const int count = OrderPieces(nodes[n], nodes[o], pieces);
        // N continues past O when its last piece reaches beyond O's end.
        const bool continues = pieces[count - 1].isNew && pieces[count - 1].extent.end > nodes[o].xEnd;
        uint32_t cursor = nodes[o].predecessor;
        const uint32_t after = nodes[o].successor;
        const uint32_t original[2] = {o, n};
        bool used[2] = {false, false};
        uint32_t remainder = NO_SPAN;
        for (int i = 0; i < count; ++i) {
            const int owner = pieces[i].isNew ? 1 : 0;
            const uint32_t node = NodeForPiece(context, original[owner], used[owner]);
            if (node == NO_SPAN) continue;
            nodes[node].xStart = static_cast<int16_t>(pieces[i].extent.start);
            nodes[node].xEnd = static_cast<int16_t>(pieces[i].extent.end);
            if (continues && i == count - 1) {
                remainder = node;
                continue;
            }
            nodes[cursor].successor = node;
            nodes[node].predecessor = cursor;
            cursor = node;
        }
        nodes[cursor].successor = after;
        nodes[after].predecessor = cursor;
        for (int owner = 0; owner < 2; ++owner) {
            if (!used[owner]) FreeSpanNode(context, original[owner]);
        }
        line.hint = cursor;
        if (remainder == NO_SPAN) return;
        n = remainder;
        o = after;
    }
}

}  // namespace

// Every node is free after a reset: those freed since come from the free
// list, the rest in pool order, so that a frame's spans lie close together.
// The fill records are handed out the same way.
void ResetSpanPool(RenderContext& context) {
    context.freeSpans = NO_SPAN;
    context.spanNodesInUse = 0;
    context.spanNodesFresh = 0;
    context.freeFills = NO_SPAN;
    context.spanFillsInUse = 0;
    context.spanFillsFresh = 0;
    for (ScanLine& line : context.scanLines) LinkEmpty(context.spanNodes.data(), line);
}

void FreeSpanNode(RenderContext& context, uint32_t node) {
    SpanNode& span = context.spanNodes[node];
    if (HasSpanFill(span.kind)) {
        SpanFill& fill = context.spanFills[span.fill];
        if (--fill.references == 0) {
            fill.references = context.freeFills;
            context.freeFills = span.fill;
            --context.spanFillsInUse;
        }
    }
    span.successor = context.freeSpans;
    context.freeSpans = node;
    --context.spanNodesInUse;
}

void ClearSpanBuffer(RenderContext& context) {
    ResetSpanPool(context);
    for (ScanLine& line : context.scanLines) {
        const uint32_t background = TakeSpanNode(context);
        if (background == NO_SPAN) continue;
        SpanNode& span = context.spanNodes[background];
        span.xRef = span.xStart = 0;
        span.xEnd = static_cast<int16_t>(context.width - 1);
        span.z = static_cast<uint16_t>(BACKGROUND_DEPTH);
        span.dz = 0;
        span.kind = SPAN_BACKGROUND;
        LinkBefore(context.spanNodes.data(), line.tail, background);
    }
}

void InsertSpan(RenderContext& context, uint32_t span, int row) {
    SpanNode* const nodes = context.spanNodes.data();
    if (row < 0 || row >= context.height || nodes[span].xEnd < nodes[span].xStart) {
        FreeSpanNode(context, span);
        return;
    }
    ScanLine& line = context.scanLines[row];
    SpanNode& n = nodes[span];
    const int32_t start = n.xStart, end = n.xEnd;
    uint32_t o = SearchStart(nodes, line, start);
    while (nodes[o].xEnd < start) o = nodes[o].successor;
    // Most spans fall inside one span (never the tail, which starts after
    // every pixel) and lie wholly in front of it or behind it.
    const SpanNode& os = nodes[o];
    if (os.xStart <= start && end <= os.xEnd && ResolveInside(context, line, o, span)) return;
    InsertFrom(context, line, o, span);
}

}  // namespace gv
