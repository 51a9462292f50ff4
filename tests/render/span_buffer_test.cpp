#include "render/span_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "render/end_frame.h"
#include "render_fixture.h"

namespace gv {
namespace {

using test::BACKGROUND;
using test::TestRenderer;
using test::UNWRITTEN;

constexpr uint32_t OLD = 0x0000AA;  // the span already there
constexpr uint32_t NEW = 0x00BB00;  // the span inserted

struct SpanShape {
    int xStart, xEnd, z, dz;
    uint32_t colour;
    int xRef = -1;  // xStart when negative
};

// A flat span of the colour, or a Gouraud one of that colour throughout, so
// that pieces sharing a fill record are split, copied and freed too.
uint32_t MakeSpan(RenderContext& context, const SpanShape& shape, uint32_t kind = SPAN_FLAT) {
    const uint32_t index = TakeSpanNode(context, context.pool);
    if (index == NO_SPAN) return NO_SPAN;
    SpanNode& span = context.spanNodes[index];
    span.xStart = static_cast<int16_t>(shape.xStart);
    span.xEnd = static_cast<int16_t>(shape.xEnd);
    span.xRef = static_cast<int16_t>(shape.xRef < 0 ? shape.xStart : shape.xRef);
    span.z = static_cast<uint16_t>(shape.z);
    span.dz = static_cast<int16_t>(shape.dz);
    span.kind = static_cast<uint16_t>(kind);
    if (kind == SPAN_FLAT) {
        span.fill = shape.colour;
        return index;
    }
    span.fill = TakeSpanFill(context, context.pool);
    GouraudValues& fill = context.spanFills[span.fill].gouraud;
    fill.r = static_cast<int32_t>(shape.colour >> 16) << 6;
    fill.g = static_cast<int32_t>((shape.colour >> 8) & 0xFF) << 6;
    fill.b = static_cast<int32_t>(shape.colour & 0xFF) << 6;
    fill.dr = fill.dg = fill.db = 0;
    return index;
}

void Insert(RenderContext& context, const SpanShape& shape, int row = 0, uint32_t kind = SPAN_FLAT) {
    const uint32_t span = MakeSpan(context, shape, kind);
    ASSERT_NE(span, NO_SPAN);
    InsertSpan(context, context.pool, span, row);
}

// The line as one letter per pixel: b background, O old, N new, . unwritten.
std::string Line(TestRenderer& renderer, int row = 0) {
    EndFrame(*renderer.context, BACKGROUND);
    std::string out;
    for (int x = 0; x < renderer.context->width; ++x) {
        const uint32_t p = renderer.Pixel(x, row);
        out += p == BACKGROUND ? 'b' : p == OLD ? 'O' : p == NEW ? 'N' : p == UNWRITTEN ? '.' : '?';
    }
    return out;
}

// Spans of the line in order, each non-empty, disjoint from the next, links consistent.
std::vector<const SpanNode*> CheckedSpans(const RenderContext& context, int row) {
    const ScanLine& line = context.scanLines[row];
    const std::vector<SpanNode>& nodes = context.spanNodes;
    std::vector<const SpanNode*> spans;
    uint32_t prev = line.head;
    for (uint32_t s = nodes[line.head].successor; s != line.tail; prev = s, s = nodes[s].successor) {
        EXPECT_LT(s, context.spanNodeCapacity);
        EXPECT_EQ(nodes[s].predecessor, prev);
        EXPECT_LE(nodes[s].xStart, nodes[s].xEnd);
        if (!spans.empty()) {
            EXPECT_LT(spans.back()->xEnd, nodes[s].xStart);
        }
        spans.push_back(&nodes[s]);
    }
    EXPECT_EQ(nodes[line.tail].predecessor, prev);
    return spans;
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST(InsertSpan, InFrontOfTheMiddleOfTheBackgroundSplitsItInThree) {
    TestRenderer renderer(32, 1);
    BeginFrame(*renderer.context, 90);
    Insert(*renderer.context, {10, 19, 100, 0, NEW});
    const auto spans = CheckedSpans(*renderer.context, 0);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0]->kind, SPAN_BACKGROUND);
    EXPECT_EQ(spans[0]->xEnd, 9);
    EXPECT_EQ(spans[1]->kind, SPAN_FLAT);
    EXPECT_EQ(spans[2]->kind, SPAN_BACKGROUND);
    EXPECT_EQ(spans[2]->xStart, 20);
    EXPECT_EQ(spans[2]->xEnd, 31);
    EXPECT_EQ(renderer.context->pool.spanNodesInUse, 3u);
    EXPECT_EQ(Line(renderer), Repeat('b', 10) + Repeat('N', 10) + Repeat('b', 12));
}

// Every way the inserted span N can meet the existing span O over 10..29
// (depth 0), with N in front (depth -100) or behind (100), and lines that cross.
TEST(InsertSpan, ResolvesEveryOverlapByDepth) {
    struct Case {
        SpanShape n;
        std::string expected;
    };
    const std::string b5 = Repeat('b', 5), b10 = Repeat('b', 10);
    const Case cases[] = {
        // N starts before O and ends inside it.
        {{5, 20, 100, 0, NEW}, b5 + Repeat('N', 5) + Repeat('O', 20) + b10},
        {{5, 20, -100, 0, NEW}, b5 + Repeat('N', 16) + Repeat('O', 9) + b10},
        // N inside O.
        {{15, 20, 100, 0, NEW}, b10 + Repeat('O', 20) + b10},
        {{15, 20, -100, 0, NEW}, b10 + Repeat('O', 5) + Repeat('N', 6) + Repeat('O', 9) + b10},
        // N covers O.
        {{5, 35, 100, 0, NEW}, b5 + Repeat('N', 5) + Repeat('O', 20) + Repeat('N', 6) + Repeat('b', 4)},
        {{5, 35, -100, 0, NEW}, b5 + Repeat('N', 31) + Repeat('b', 4)},
        // N starts inside O and ends after it.
        {{15, 35, 100, 0, NEW}, b10 + Repeat('O', 20) + Repeat('N', 6) + Repeat('b', 4)},
        {{15, 35, -100, 0, NEW}, b10 + Repeat('O', 5) + Repeat('N', 21) + Repeat('b', 4)},
        // Shared ends: no empty piece is left behind.
        {{10, 20, -100, 0, NEW}, b10 + Repeat('N', 11) + Repeat('O', 9) + b10},
        {{20, 29, -100, 0, NEW}, b10 + Repeat('O', 10) + Repeat('N', 10) + b10},
        // Crossing at x = 20, O nearer on the left, then N nearer on the left.
        {{5, 35, 150, -10, NEW}, b5 + Repeat('N', 5) + Repeat('O', 10) + Repeat('N', 16) + Repeat('b', 4)},
        {{5, 35, -150, 10, NEW}, b5 + Repeat('N', 15) + Repeat('O', 10) + Repeat('N', 6) + Repeat('b', 4)},
        // Crossing inside O but left of N: only the right-hand relation counts.
        {{22, 26, 150, -10, NEW, 5}, b10 + Repeat('O', 12) + Repeat('N', 5) + Repeat('O', 3) + b10},
        {{12, 16, -150, 10, NEW, 5}, b10 + Repeat('O', 2) + Repeat('N', 5) + Repeat('O', 13) + b10},
    };
    // Gouraud pieces share their span's fill record, which outlives them all.
    for (const uint32_t kind : {SPAN_FLAT, SPAN_GOURAUD}) {
        for (const Case& c : cases) {
            TestRenderer renderer(40, 1);
            BeginFrame(*renderer.context, 90);
            Insert(*renderer.context, {10, 29, 0, 0, OLD}, 0, kind);
            Insert(*renderer.context, c.n, 0, kind);
            const size_t spans = CheckedSpans(*renderer.context, 0).size();
            EXPECT_EQ(renderer.context->pool.spanNodesInUse, spans);
            EXPECT_EQ(Line(renderer), c.expected) << c.n.xStart << ".." << c.n.xEnd << " z " << c.n.z;
            EXPECT_EQ(renderer.context->pool.spanNodesInUse, 0u);
            EXPECT_EQ(renderer.context->pool.spanFillsInUse, 0u);
        }
    }
}

TEST(InsertSpan, FillRecordIsFreedWithItsLastPiece) {
    TestRenderer renderer(40, 1);
    RenderContext& context = *renderer.context;
    BeginFrame(context, 90);
    Insert(context, {10, 29, 0, 0, OLD}, 0, SPAN_GOURAUD);
    Insert(context, {15, 20, -100, 0, NEW}, 0, SPAN_GOURAUD);  // O in two pieces around N
    EXPECT_EQ(context.pool.spanFillsInUse, 2u);
    Insert(context, {5, 17, -200, 0, NEW}, 0, SPAN_GOURAUD);  // covers O's left piece
    EXPECT_EQ(context.pool.spanFillsInUse, 3u);
    Insert(context, {18, 35, -200, 0, NEW}, 0, SPAN_GOURAUD);  // covers the rest of O and the first N
    EXPECT_EQ(context.pool.spanFillsInUse, 2u);
    EXPECT_EQ(Line(renderer), Repeat('b', 5) + Repeat('N', 31) + Repeat('b', 4));
}

TEST(InsertSpan, CrossingLinesSplitAtTheCrossingInEitherOrder) {
    // Depths 1000 - 10x and 800 + 10x meet at x = 10.
    const SpanShape falling{0, 31, 1000, -10, OLD}, rising{0, 31, 800, 10, NEW};
    const std::string expected = Repeat('N', 10) + Repeat('O', 22);
    for (bool risingFirst : {false, true}) {
        TestRenderer renderer(32, 1);
        BeginFrame(*renderer.context, 90);
        Insert(*renderer.context, risingFirst ? rising : falling);
        Insert(*renderer.context, risingFirst ? falling : rising);
        EXPECT_EQ(Line(renderer), expected) << risingFirst;
    }
}

TEST(InsertSpan, CoplanarSpansKeepTheFirstAndSpansBehindChangeNothing) {
    struct Case {
        SpanShape second;
        std::string expected;
    };
    const Case cases[] = {
        {{0, 31, 500, 3, NEW}, Repeat('O', 32)},               // same line, same extent
        {{4, 20, 512, 3, NEW, 0}, Repeat('O', 32)},            // same line, other reference point
        {{2, 30, 900, 0, NEW}, Repeat('O', 32)},               // wholly behind
    };
    for (const Case& c : cases) {
        TestRenderer renderer(32, 1);
        BeginFrame(*renderer.context, 90);
        Insert(*renderer.context, {0, 31, 500, 3, OLD});
        const uint32_t nodes = renderer.context->pool.spanNodesInUse;
        Insert(*renderer.context, c.second);
        EXPECT_EQ(renderer.context->pool.spanNodesInUse, nodes);
        EXPECT_EQ(Line(renderer), c.expected);
    }
}

TEST(InsertSpan, MissingNodeDropsOnlyThePieceThatNeededIt) {
    // Background, O, the copy of the background split by O, and N: no node is left.
    TestRenderer renderer(40, 1, 16, 4);
    BeginFrame(*renderer.context, 90);
    Insert(*renderer.context, {10, 29, 0, 0, OLD});
    Insert(*renderer.context, {15, 20, -100, 0, NEW});
    EXPECT_EQ(renderer.context->pool.spansDropped, 1u);
    CheckedSpans(*renderer.context, 0);
    EXPECT_EQ(Line(renderer), Repeat('b', 10) + Repeat('O', 5) + Repeat('N', 6) + Repeat('.', 9) +
                                  Repeat('b', 10));
}

TEST(InsertSpan, MissingNodeForTheRemainderLeavesWhatWasThere) {
    TestRenderer renderer(40, 1, 16, 4);
    BeginFrame(*renderer.context, 90);
    Insert(*renderer.context, {10, 29, 0, 0, OLD});
    Insert(*renderer.context, {5, 35, 100, 0, NEW});  // behind O: its right part needs a copy
    EXPECT_EQ(renderer.context->pool.spansDropped, 1u);
    EXPECT_EQ(Line(renderer), Repeat('b', 5) + Repeat('N', 5) + Repeat('O', 20) + Repeat('b', 10));
}

TEST(InsertSpan, SpansOutsideTheViewAreKeptInOrderAndNotWritten) {
    TestRenderer renderer(16, 2);
    BeginFrame(*renderer.context, 90);
    Insert(*renderer.context, {-6, 3, 0, 0, NEW});
    Insert(*renderer.context, {12, 40, 0, 0, OLD});
    Insert(*renderer.context, {0, 5, 0, 0, NEW}, 7);  // no such row: freed
    EXPECT_EQ(CheckedSpans(*renderer.context, 0).size(), 3u);
    EXPECT_EQ(renderer.context->pool.spanNodesInUse, 4u);
    EXPECT_EQ(Line(renderer), Repeat('N', 4) + Repeat('b', 8) + Repeat('O', 4));
    EXPECT_EQ(renderer.Pixel(0, 1), BACKGROUND);
}

// Against a per-pixel depth buffer: the same pixels win, except at equal
// depths and next to a crossing, where the buffer rounds the crossing.
TEST(InsertSpan, AgreesWithPerPixelDepthReference) {
    constexpr int WIDTH = 203, LINES = 6, SPANS = 3000;
    TestRenderer renderer(WIDTH, LINES, 16, 8 * WIDTH * LINES);
    RenderContext& context = *renderer.context;
    BeginFrame(context, 90);
    std::mt19937 random(1234);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<std::vector<SpanShape>> inserted(LINES);
    for (int row = 0; row < LINES; ++row) {
        for (int i = 0; i < SPANS; ++i) {
            const int start = uniform(-8, WIDTH + 4);
            // Every fourth span is flat in depth, so that equal slopes meet too.
            const int dz = i % 4 == 0 ? 0 : uniform(-40, 40);
            const SpanShape shape{start, start + uniform(0, 70), uniform(-20000, 20000), dz,
                                static_cast<uint32_t>(i + 1), start + uniform(-10, 10)};
            inserted[row].push_back(shape);
            Insert(context, shape, row, i % 2 == 0 ? SPAN_FLAT : SPAN_GOURAUD);
            EXPECT_LE(context.pool.spanFillsInUse, context.pool.spanNodesInUse);
        }
        // The line still covers the view exactly once.
        int next = 0;
        for (const SpanNode* s : CheckedSpans(context, row)) {
            if (s->xEnd < 0 || s->xStart >= WIDTH) continue;
            EXPECT_EQ(std::max<int>(s->xStart, 0), next);
            next = s->xEnd + 1;
        }
        EXPECT_GE(next, WIDTH);
    }
    EXPECT_EQ(context.pool.spansDropped, 0u);
    EndFrame(context, 0);
    EXPECT_EQ(context.pool.spanFillsInUse, 0u);

    auto depth = [](const SpanShape& s, int x) { return s.z + (x - (s.xRef < 0 ? s.xStart : s.xRef)) * s.dz; };
    const SpanShape background{0, WIDTH - 1, BACKGROUND_DEPTH, 0, 0, 0};
    int excused = 0;
    for (int row = 0; row < LINES; ++row) {
        for (int x = 0; x < WIDTH; ++x) {
            const SpanShape* nearest = &background;
            std::vector<const SpanShape*> covering = {&background};
            for (const SpanShape& s : inserted[row]) {
                if (x < s.xStart || x > s.xEnd) continue;
                covering.push_back(&s);
                if (depth(s, x) < depth(*nearest, x)) nearest = &s;
            }
            if (renderer.Pixel(x, row) == nearest->colour) continue;
            // The nearest span must tie or cross another within one pixel of x.
            bool nearCrossing = false;
            for (const SpanShape* s : covering) {
                const int64_t before = depth(*nearest, x - 1) - depth(*s, x - 1);
                const int64_t after = depth(*nearest, x + 1) - depth(*s, x + 1);
                nearCrossing = nearCrossing || (s != nearest && before * after <= 0);
            }
            EXPECT_TRUE(nearCrossing) << "row " << row << " x " << x;
            ++excused;
        }
    }
    EXPECT_LT(excused, WIDTH * LINES / 10);
}

}  // namespace
}  // namespace gv
