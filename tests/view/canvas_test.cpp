#include "view/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace gv {
namespace {

constexpr int W = 20, H = 12;
constexpr uint32_t INK = 0x123456;

struct CanvasFixture {
    CanvasFixture() {
        EXPECT_TRUE(CreateRenderTarget(canvas.targets, DRAW_TARGET_VIEW, W, H));
        EXPECT_TRUE(CreateRenderTarget(canvas.targets, DRAW_TARGET_TEXTURE, 8, 8));
        SetDrawColour(canvas, 0x7F000000 | INK);
    }
    std::set<std::pair<int, int>> Inked(int which) {
        const RenderTarget& t = canvas.targets.targets[which];
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (t.pixels[size_t(y) * t.width + x] == INK) inked.insert({x, y});
        return inked;
    }
    // Keeps the 3D view's strokes, to be drawn in that many bands of its
    // rows, as after a frame of long strokes.
    void KeepInBands(unsigned bands) {
        strokes.lastCount = 1;
        strokes.lastSteps = int64_t{1} << 40;
        ASSERT_TRUE(KeepStrokes(canvas, DRAW_TARGET_VIEW, strokes, bands));
    }
    Canvas canvas;
    ThreadPool threads{3};
    OverlayStrokes strokes;
};

std::set<std::pair<int, int>> Row(int y, std::vector<int> xs) {
    std::set<std::pair<int, int>> row;
    for (int x : xs) row.insert({x, y});
    return row;
}

struct LineCase {
    int x0, y0, x1, y1;
    uint32_t shift;
    std::set<std::pair<int, int>> inked;
};

TEST(Canvas, LinesStopBeforeTheirEndAndClipToTheTarget) {
    const LineCase cases[] = {
        {0, 0, 4, 0, 0, Row(0, {0, 1, 2, 3})},
        {2, 2, 2, 2, 0, {}},
        {-10, 5, 10, 5, 0, Row(5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {0, 0, 16, 0, 2, Row(0, {0, 4, 8, 12})},
        {3, 1, 3, -50, 0, Row(1, {3}) },  // clipped at the top to (3, 0): one pixel left
        {15, 4, 40, 4, 0, Row(4, {15, 16, 17, 18, 19})},  // the end on x = W is refused
        {3, 9, 3, 40, 0, {{3, 9}, {3, 10}, {3, 11}}},      // clipped at the bottom to (3, H)
        {5, 12, 5, 9, 0, {{5, 11}, {5, 10}}},               // a start on y = H is refused
        {20, 3, 17, 3, 0, Row(3, {19, 18})},                // and one on x = W
        {-5, -5, -1, 30, 0, {}},
        {25, 0, 30, 11, 0, {}},
        {0, 0, 3, 3, 0, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const bool inBands : {false, true}) {
        for (const LineCase& c : cases) {
            CanvasFixture f;
            if (inBands) f.KeepInBands(5);
            f.canvas.lineStepShift = c.shift;
            DrawLine(f.canvas, c.x0, c.y0, c.x1, c.y1);
            DrawKeptStrokes(f.canvas, DRAW_TARGET_VIEW, f.threads, 0);
            EXPECT_EQ(f.Inked(DRAW_TARGET_VIEW), c.inked)
                << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1 << (inBands ? " in bands" : "");
        }
    }
}

// Lines and pixels kept and drawn band by band, later ones over earlier
// ones, give the pixels of drawing them at once, in every direction.
TEST(Canvas, StrokesDrawnInBandsEqualStrokesDrawnAtOnce) {
    std::mt19937 random(5);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const unsigned bands : {2u, 3u, 6u}) {
        CanvasFixture direct, banded;
        banded.KeepInBands(bands);
        for (int i = 0; i < 400; ++i) {
            const int x0 = between(-8, W + 8), y0 = between(-8, H + 8), x1 = between(-8, W + 8), y1 = between(-8, H + 8);
            const int32_t colour = between(0, 0xFFFFFF);
            const uint32_t shift = between(0, 3) == 0 ? 2 : 0;
            for (CanvasFixture* f : {&direct, &banded}) {
                SetDrawColour(f->canvas, colour);
                f->canvas.lineStepShift = shift;
                if (i % 5 == 0) {
                    PutPixel(f->canvas, x0, y0);
                } else {
                    DrawLine(f->canvas, x0, y0, x1, y1);
                }
            }
        }
        DrawKeptStrokes(banded.canvas, DRAW_TARGET_VIEW, banded.threads, 0);
        EXPECT_EQ(banded.canvas.targets.targets[DRAW_TARGET_VIEW].pixels,
                  direct.canvas.targets.targets[DRAW_TARGET_VIEW].pixels) << bands << " bands";
    }
}

// Strokes are kept for the bands only after a frame whose strokes were many
// and long; otherwise they are drawn at once, and counted for the next frame.
TEST(Canvas, StrokesAreKeptOnlyAfterAFrameOfManyLongOnes) {
    constexpr int WIDE = 200, HIGH = 100;
    Canvas canvas;
    ASSERT_TRUE(CreateRenderTarget(canvas.targets, DRAW_TARGET_VIEW, WIDE, HIGH));
    SetDrawColour(canvas, INK);
    ThreadPool threads(3);
    OverlayStrokes strokes;
    std::vector<uint32_t>& pixels = canvas.targets.targets[DRAW_TARGET_VIEW].pixels;
    const auto inked = [&] { return std::count(pixels.begin(), pixels.end(), INK) > 0; };
    const auto frame = [&](int lines, int length) {
        const bool kept = KeepStrokes(canvas, DRAW_TARGET_VIEW, strokes, 4);
        for (int i = 0; i < lines; ++i) DrawLine(canvas, 0, i % HIGH, length, i % HIGH);
        const bool drawnAtOnce = inked();
        DrawKeptStrokes(canvas, DRAW_TARGET_VIEW, threads, 0);
        EXPECT_TRUE(inked());
        EXPECT_EQ(canvas.keptStrokes[DRAW_TARGET_VIEW], nullptr);
        std::fill(pixels.begin(), pixels.end(), 0u);
        EXPECT_NE(kept, drawnAtOnce);
        return kept;
    };
    EXPECT_FALSE(frame(4000, WIDE - 1));  // nothing known of the last frame
    EXPECT_TRUE(frame(4000, WIDE - 1));   // long lines, and many steps of them
    EXPECT_TRUE(frame(4000, 2));          // keeps once more, then knows they were short
    EXPECT_FALSE(frame(4000, 2));
    EXPECT_FALSE(frame(4000, WIDE - 1));
    EXPECT_TRUE(frame(20, WIDE - 1));
    EXPECT_FALSE(frame(20, WIDE - 1));  // long, but too few steps to pay
}

TEST(Canvas, FarEndsAreClippedWithoutWritingOutside) {
    CanvasFixture f;
    DrawLine(f.canvas, -2000000000, -1999999990, 2000000000, 2000000010);
    DrawLine(f.canvas, INT32_MIN, 6, INT32_MAX, 6);
    EXPECT_EQ(f.Inked(DRAW_TARGET_VIEW).count({10, 6}), 1u);
    PutPixel(f.canvas, W, 0);
    PutPixel(f.canvas, -1, 0);
    PutPixel(f.canvas, 0, H);
    PutPixel(f.canvas, 0, -1);
    EXPECT_EQ(f.Inked(DRAW_TARGET_VIEW).count({0, 0}), 0u);
    // The pixels on the edges themselves are the target's.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}, std::pair{W - 1, H - 1}}) {
        PutPixel(f.canvas, x, y);
        EXPECT_EQ(f.Inked(DRAW_TARGET_VIEW).count({x, y}), 1u) << x << "," << y;
    }
}

// Each of these passes beside a corner: clipped one edge at a time, an end is
// left about 2^31 pixels away, and stepping there used to take seconds a line.
TEST(Canvas, LinesMissingTheTargetDrawNothingAtOnce) {
    CanvasFixture f;
    DrawLine(f.canvas, -2000000000, 5, 5, 2000000000);
    DrawLine(f.canvas, 2000000000, 5, 5, -2000000000);
    DrawLine(f.canvas, -2000000000, -1999999990 + 2 * H, 2000000000, 2000000010 + 2 * H);
    EXPECT_TRUE(f.Inked(DRAW_TARGET_VIEW).empty());
}

TEST(Canvas, TheDrawTargetChoosesTheSurface) {
    CanvasFixture f;
    SetDrawTarget(f.canvas, DRAW_TARGET_TEXTURE);
    PutPixel(f.canvas, 7, 7);
    PutPixel(f.canvas, 8, 0);  // inside the 3D view, outside this target
    EXPECT_EQ(f.Inked(DRAW_TARGET_TEXTURE), (std::set<std::pair<int, int>>{{7, 7}}));
    EXPECT_TRUE(f.Inked(DRAW_TARGET_VIEW).empty());
}

}  // namespace
}  // namespace gv
