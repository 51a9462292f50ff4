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

void LinkEmpty(ScanLine& line) {
    line.head.successor = &line.tail;
    line.head.predecessor = nullptr;
    line.tail.predecessor = &line.head;
    line.tail.successor = nullptr;
    line.hint = &line.head;
}

// The first span that can meet one starting at x: nodes before it end before x.
SpanNode* SearchStart(ScanLine& line, int32_t x) {
    SpanNode* node = line.hint;
    while (node != &line.head && node->xStart > x) node = node->predecessor;
    return node == &line.head ? node->successor : node;
}

void LinkBefore(SpanNode* next, SpanNode* node) {
    node->predecessor = next->predecessor;
    node->successor = next;
    next->predecessor->successor = node;
    next->predecessor = node;
}

// The pixels of O's extent, cut to N's, where N is nearer. Depths are judged
// at O's ends; between crossing lines x < xc goes to the one nearer on the left.
Interval NearerPart(const SpanNode& n, const SpanNode& o) {
    const int32_t os = o.xStart, oe = o.xEnd;
    const int32_t nAtStart = SpanDepth(n, os), nAtEnd = SpanDepth(n, oe);
    const int32_t oAtStart = SpanDepth(o, os), oAtEnd = SpanDepth(o, oe);
    Interval part;
    if (nAtStart < oAtStart && nAtEnd < oAtEnd) {
        part = {os, oe};
    } else if (oAtStart < nAtStart && oAtEnd < nAtEnd) {
        return {};
    } else {
        const int64_t ndz = static_cast<int16_t>(n.dz), odz = static_cast<int16_t>(o.dz);
        if (ndz == odz) return {};  // the same line: the existing span stays
        const int64_t xc = (ndz * n.xRef - odz * o.xRef - static_cast<int16_t>(n.z) +
                            static_cast<int16_t>(o.z)) / (ndz - odz);
        if (xc < os || xc > oe) return {};
        const int32_t crossing = static_cast<int32_t>(xc);
        part = odz < ndz ? Interval{os, crossing - 1} : Interval{crossing, oe};
    }
    return {std::max<int32_t>(part.start, n.xStart), std::min<int32_t>(part.end, n.xEnd)};
}

// The stretches N's part left of O, O, N's nearer part, O, N's part right of
// O, in x order, with the empty ones left out and neighbours of one owner merged.
int OrderPieces(const SpanNode& n, const SpanNode& o, Piece (&pieces)[5]) {
    const Interval near = NearerPart(n, o);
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

// The node for the next piece of one owner: the owner itself first, then copies.
SpanNode* NodeForPiece(RenderContext& context, SpanNode* owner, bool& ownerUsed) {
    if (!ownerUsed) {
        ownerUsed = true;
        return owner;
    }
    SpanNode* copy = TakeSpanNode(context);
    if (copy == nullptr) {
        ++context.spansDropped;
        return nullptr;
    }
    *copy = *owner;
    return copy;
}

}  // namespace

// Every node is free after a reset: those freed since come from the free
// list, the rest in pool order, so that a frame's spans lie close together.
void ResetSpanPool(RenderContext& context) {
    context.freeSpans = nullptr;
    context.spanNodesInUse = 0;
    context.spanNodesFresh = 0;
    for (ScanLine& line : context.scanLines) LinkEmpty(line);
}

SpanNode* TakeSpanNode(RenderContext& context) {
    SpanNode* node = context.freeSpans;
    if (node != nullptr) {
        context.freeSpans = node->freeLink;
    } else if (context.spanNodesFresh < context.spanNodes.size()) {
        node = &context.spanNodes[context.spanNodesFresh++];
    } else {
        return nullptr;
    }
    ++context.spanNodesInUse;
    return node;
}

void FreeSpanNode(RenderContext& context, SpanNode* node) {
    node->freeLink = context.freeSpans;
    context.freeSpans = node;
    --context.spanNodesInUse;
}

void ClearSpanBuffer(RenderContext& context) {
    ResetSpanPool(context);
    for (ScanLine& line : context.scanLines) {
        SpanNode* background = TakeSpanNode(context);
        if (background == nullptr) continue;
        *background = SpanNode{};
        background->xEnd = static_cast<int16_t>(context.width - 1);
        background->z = static_cast<uint16_t>(BACKGROUND_DEPTH);
        background->kind = SPAN_BACKGROUND;
        LinkBefore(&line.tail, background);
    }
}

void InsertSpan(RenderContext& context, SpanNode* span, int row) {
    if (row < 0 || row >= static_cast<int>(context.scanLines.size()) || span->xEnd < span->xStart) {
        FreeSpanNode(context, span);
        return;
    }
    ScanLine& line = context.scanLines[row];
    SpanNode* n = span;
    SpanNode* o = SearchStart(line, n->xStart);
    for (;;) {
        while (o != &line.tail && o->xEnd < n->xStart) o = o->successor;
        if (o == &line.tail || o->xStart > n->xEnd) {
            LinkBefore(o, n);
            line.hint = n;
            return;
        }
        Piece pieces[5];
        const int count = OrderPieces(*n, *o, pieces);
        // N continues past O when its last piece reaches beyond O's end.
        const bool continues = pieces[count - 1].isNew && pieces[count - 1].extent.end > o->xEnd;
        SpanNode* cursor = o->predecessor;
        SpanNode* after = o->successor;
        SpanNode* const original[2] = {o, n};
        bool used[2] = {false, false};
        SpanNode* remainder = nullptr;
        for (int i = 0; i < count; ++i) {
            const int owner = pieces[i].isNew ? 1 : 0;
            SpanNode* node = NodeForPiece(context, original[owner], used[owner]);
            if (node == nullptr) continue;
            node->xStart = static_cast<int16_t>(pieces[i].extent.start);
            node->xEnd = static_cast<int16_t>(pieces[i].extent.end);
            if (continues && i == count - 1) {
                remainder = node;
                continue;
            }
            cursor->successor = node;
            node->predecessor = cursor;
            cursor = node;
        }
        cursor->successor = after;
        after->predecessor = cursor;
        for (int owner = 0; owner < 2; ++owner) {
            if (!used[owner]) FreeSpanNode(context, original[owner]);
        }
        line.hint = cursor;
        if (remainder == nullptr) return;
        n = remainder;
        o = after;
    }
}

}  // namespace gv
