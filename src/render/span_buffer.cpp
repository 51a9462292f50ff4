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

// Makes node the successor of cursor and returns it, the next cursor of a
// walk that links pieces left to right.
uint32_t LinkAfter(SpanNode* nodes, uint32_t cursor, uint32_t node) {
    nodes[cursor].successor = node;
    nodes[node].predecessor = cursor;
    return node;
}

void LinkBefore(SpanNode* nodes, uint32_t next, uint32_t node) {
    LinkAfter(nodes, LinkAfter(nodes, nodes[next].predecessor, node), next);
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
// O, in x order, with the empty ones left out and neighbours of one owner
// merged, for spans that cross: neither is in front at both of O's ends.
int OrderPieces(const SpanNode& n, const SpanNode& o, Piece (&pieces)[5]) {
    const Interval near = NearerAtCrossing(n, o);
    const bool nearEmpty = near.end < near.start;
    const Piece candidates[5] = {
        {{n.xStart, o.xStart - 1}, true},
        {{o.xStart, nearEmpty ? o.xEnd : near.start - 1}, false},
        {near, true},
        {{nearEmpty ? o.xEnd + 1 : near.end + 1, o.xEnd}, false},
        {{o.xEnd + 1, n.xEnd}, true},
    };
    int count = 0;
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

// The node for the next piece, start..end, of one owner: the owner itself
// first, then copies, which share the owner's fill record. NO_SPAN (the piece
// dropped) when no node is free.
[[gnu::always_inline]] inline uint32_t NodeForPiece(RenderContext& context, SpanPool& pool, uint32_t owner, bool& ownerUsed,
                                                    int32_t start, int32_t end) {
    uint32_t piece = owner;
    if (ownerUsed) {
        piece = TakeSpanNode(context, pool);
        if (piece == NO_SPAN) {
            ++pool.spansDropped;
            return NO_SPAN;
        }
        SpanNode& copy = context.spanNodes[piece];
        copy = context.spanNodes[owner];
        if (HasSpanFill(copy.kind)) ++context.spanFills[copy.fill].references;
    }
    ownerUsed = true;
    context.spanNodes[piece].xStart = static_cast<int16_t>(start);
    context.spanNodes[piece].xEnd = static_cast<int16_t>(end);
    return piece;
}

// What a resolution hands on: the part of N right of O still to insert, and
// where the walk goes on.
struct Remainder {
    uint32_t span = NO_SPAN;
    uint32_t next = NO_SPAN;
};

// N in front at both of O's ends: O keeps its pixels left and right of N (the
// right ones in a copy when O has a left piece), N takes the rest and goes on
// past O's end if it reaches there.
[[gnu::always_inline]] inline Remainder NewInFront(RenderContext& context, SpanPool& pool, ScanLine& line, uint32_t o, uint32_t n) {
    SpanNode* const nodes = context.spanNodes.data();
    const int16_t oEnd = nodes[o].xEnd, nStart = nodes[n].xStart, nEnd = nodes[n].xEnd;
    uint32_t cursor = nodes[o].predecessor;
    const uint32_t after = nodes[o].successor;
    bool oUsed = false;
    if (nodes[o].xStart < nStart) {
        nodes[o].xEnd = static_cast<int16_t>(nStart - 1);
        oUsed = true;
        cursor = LinkAfter(nodes, cursor, o);
    }
    const bool continues = nEnd > oEnd;
    if (!continues) cursor = LinkAfter(nodes, cursor, n);
    if (nEnd < oEnd) {
        const uint32_t right = NodeForPiece(context, pool, o, oUsed, nEnd + 1, oEnd);
        if (right != NO_SPAN) cursor = LinkAfter(nodes, cursor, right);
    }
    LinkAfter(nodes, cursor, after);
    if (!oUsed) FreeSpanNode(context, pool, o);
    line.hint = cursor;
    return continues ? Remainder{n, after} : Remainder{};
}

// O in front at both of its ends: N keeps its pixels left of O and goes on
// with those right of O (in a copy when N has a left piece).
[[gnu::always_inline]] inline Remainder OldInFront(RenderContext& context, SpanPool& pool, ScanLine& line, uint32_t o, uint32_t n) {
    SpanNode* const nodes = context.spanNodes.data();
    const int16_t oStart = nodes[o].xStart, oEnd = nodes[o].xEnd, nEnd = nodes[n].xEnd;
    uint32_t cursor = nodes[o].predecessor;
    const uint32_t after = nodes[o].successor;
    bool nUsed = false;
    if (nodes[n].xStart < oStart) {
        nodes[n].xEnd = static_cast<int16_t>(oStart - 1);
        nUsed = true;
        cursor = LinkAfter(nodes, cursor, n);
    }
    LinkAfter(nodes, cursor, o);
    line.hint = o;
    Remainder remainder;
    if (oEnd < nEnd) {
        const uint32_t right = NodeForPiece(context, pool, n, nUsed, oEnd + 1, nEnd);
        if (right != NO_SPAN) remainder = {right, after};
    }
    if (!nUsed) FreeSpanNode(context, pool, n);
    return remainder;
}

// Spans that cross inside O: each piece of OrderPieces in its owner's node.
[[gnu::noinline]] Remainder ResolveCrossing(RenderContext& context, SpanPool& pool, ScanLine& line, uint32_t o, uint32_t n) {
    SpanNode* const nodes = context.spanNodes.data();
    Piece pieces[5];
    const int count = OrderPieces(nodes[n], nodes[o], pieces);
    // N continues past O when its last piece reaches beyond O's end.
    const bool continues = pieces[count - 1].isNew && pieces[count - 1].extent.end > nodes[o].xEnd;
    uint32_t cursor = nodes[o].predecessor;
    const uint32_t after = nodes[o].successor;
    const uint32_t original[2] = {o, n};
    bool used[2] = {false, false};
    Remainder remainder;
    for (int i = 0; i < count; ++i) {
        const int owner = pieces[i].isNew ? 1 : 0;
        const uint32_t node =
            NodeForPiece(context, pool, original[owner], used[owner], pieces[i].extent.start, pieces[i].extent.end);
        if (node == NO_SPAN) continue;
        if (continues && i == count - 1) {
            remainder = {node, after};
        } else {
            cursor = LinkAfter(nodes, cursor, node);
        }
    }
    LinkAfter(nodes, cursor, after);
    for (int owner = 0; owner < 2; ++owner) {
        if (!used[owner]) FreeSpanNode(context, pool, original[owner]);
    }
    line.hint = cursor;
    return remainder;
}

}  // namespace

// Every node is free after a reset: those freed since come from the free
// list, the rest in pool order, so that a frame's spans lie close together.
// The fill records are handed out the same way.
void ResetSpanPool(RenderContext& context, SpanPool& pool, int firstRow, int endRow) {
    pool.freeSpans = pool.freeFills = NO_SPAN;
    pool.spanNodesInUse = pool.spanFillsInUse = 0;
    pool.spanNodesFresh = pool.spanFillsFresh = pool.first;
    pool.spansDropped = 0;
    for (int row = firstRow; row < endRow; ++row) LinkEmpty(context.spanNodes.data(), context.scanLines[row]);
}

void FreeSpanNode(RenderContext& context, SpanPool& pool, uint32_t node) {
    SpanNode& span = context.spanNodes[node];
    if (HasSpanFill(span.kind)) {
        SpanFill& fill = context.spanFills[span.fill];
        if (--fill.references == 0) {
            fill.references = pool.freeFills;
            pool.freeFills = span.fill;
            --pool.spanFillsInUse;
        }
    }
    span.successor = pool.freeSpans;
    pool.freeSpans = node;
    --pool.spanNodesInUse;
}

void ClearSpanLines(RenderContext& context, SpanPool& pool, int firstRow, int endRow) {
    ResetSpanPool(context, pool, firstRow, endRow);
    for (int row = firstRow; row < endRow; ++row) {
        const uint32_t background = TakeSpanNode(context, pool);
        if (background == NO_SPAN) continue;
        SpanNode& span = context.spanNodes[background];
        span.xRef = span.xStart = 0;
        span.xEnd = static_cast<int16_t>(context.width - 1);
        span.z = static_cast<uint16_t>(BACKGROUND_DEPTH);
        span.dz = 0;
        span.kind = SPAN_BACKGROUND;
        LinkBefore(context.spanNodes.data(), context.scanLines[row].tail, background);
    }
}

void InsertSpan(RenderContext& context, SpanPool& pool, uint32_t span, int row) {
    SpanNode* const nodes = context.spanNodes.data();
    if (row < 0 || row >= context.height || nodes[span].xEnd < nodes[span].xStart) {
        FreeSpanNode(context, pool, span);
        return;
    }
    ScanLine& line = context.scanLines[row];
    uint32_t n = span;
    uint32_t o = SearchStart(nodes, line, nodes[n].xStart);
    for (;;) {
        while (nodes[o].xEnd < nodes[n].xStart) o = nodes[o].successor;
        const SpanNode &os = nodes[o], &ns = nodes[n];
        // Most spans fall inside one span; the others may also fall in a gap
        // or past the last span.
        const bool inside = os.xStart <= ns.xStart && ns.xEnd <= os.xEnd && o != line.tail;
        if (!inside && (o == line.tail || os.xStart > ns.xEnd)) {
            LinkBefore(nodes, o, n);
            line.hint = n;
            return;
        }
        // Which span is in front is judged at O's ends.
        const int32_t nAtStart = SpanDepth(ns, os.xStart), nAtEnd = SpanDepth(ns, os.xEnd);
        const int32_t oAtStart = SpanDepth(os, os.xStart), oAtEnd = SpanDepth(os, os.xEnd);
        Remainder remainder;
        if (nAtStart < oAtStart && nAtEnd < oAtEnd) {
            remainder = NewInFront(context, pool, line, o, n);
        } else if (oAtStart < nAtStart && oAtEnd < nAtEnd) {
            remainder = OldInFront(context, pool, line, o, n);
        } else {
            remainder = ResolveCrossing(context, pool, line, o, n);
        }
        if (remainder.span == NO_SPAN) return;
        n = remainder.span;
        o = remainder.next;
    }
}

}  // namespace gv
