/*
 * Exercises the renderer's set-up, projection, draw targets and capacity sizing by the state they
 * leave behind, without drawing a triangle. The frame tests build a TestRenderer, call BeginFrame,
 * then project points or call EndFrame, and read the pixels or the pool counters. BeginFrame comes
 * first because it takes a background node for each line and makes the vertex pool available
 * again. The target tests go through RenderTargets instead, where making the view target also
 * makes the renderer that draws into it.
 */
#include "render/render_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "render/end_frame.h"
#include "render/projection.h"
#include "render/render_capacities.h"
#include "render/render_target.h"
#include "render/thread_count.h"
#include "render_fixture.h"

namespace gv {
namespace {

using test::BACKGROUND;
using test::TestRenderer;

// The cast truncates towards zero, so Units(-100.99) can only land nearer zero and stays inside a
// side plane at -101.
constexpr Fixed16 Units(double value) { return static_cast<Fixed16>(value * FIXED_ONE); }

TEST(RenderContext, InitRejectsWrongFormatSizeOrCapacity) {
    struct Case {
        int16_t width, height;
        uint32_t format, vertices, spans;
    };
    // Each row spoils one argument and keeps the others usable, so that a rejection points to a
    // single check: the format twice, then width, height, vertices and spans.
    const Case cases[] = {
        {32, 16, 4097, 16, 64}, {32, 16, 0, 16, 64},   {0, 16, 4096, 16, 64},
        {32, -1, 4096, 16, 64}, {32, 16, 4096, 0, 64}, {32, 16, 4096, 16, 0},
    };
    std::vector<uint32_t> pixels(32 * 16);
    for (const Case& c : cases) {
        auto context = RendererCreate();
        ASSERT_TRUE(context);
        EXPECT_FALSE(RendererInit(*context, c.width, c.height, c.format, pixels.data(), c.vertices, c.spans));
        EXPECT_FALSE(RendererReady(*context));
        // A context that failed to initialise draws nothing and does not crash.
        BeginFrame(*context, 90);
        EndFrame(*context, BACKGROUND);
        // The point lies straight ahead at distance 100, where a ready context returns a vertex,
        // so null here comes from the failed initialisation.
        EXPECT_EQ(ProjectVertex(*context, {0, 0, Units(-100)}, 1, 2, 3), nullptr);
    }
}

TEST(RenderContext, EmptyFrameIsBackgroundEverywhere) {
    TestRenderer renderer(32, 12);
    // The second colour shows that a frame overwrites the pixels of the one before it.
    for (uint32_t colour : {BACKGROUND, 0x123456u}) {
        BeginFrame(*renderer.context, 100);
        EndFrame(*renderer.context, colour);
        EXPECT_TRUE(std::all_of(renderer.pixels.begin(), renderer.pixels.end(),
                                [&](uint32_t p) { return p == colour; }));
        // EndFrame gives back even the background nodes, so none are in use between frames.
        EXPECT_EQ(renderer.context->pool.spanNodesInUse, 0u);
    }
}

TEST(RenderContext, FramesNeverLeakSpanNodes) {
    TestRenderer renderer(16, 8, 16, 8);  // exactly one node per line
    for (int frame = 0; frame < 3; ++frame) {
        BeginFrame(*renderer.context, 90);  // a frame abandoned before EndFrame, then a whole one
        // Must give back the 8 nodes of the abandoned frame before taking its own, as the pool has
        // none to spare.
        BeginFrame(*renderer.context, 90);
        EXPECT_EQ(renderer.context->pool.spanNodesInUse, 8u);
        EndFrame(*renderer.context, BACKGROUND);
        EXPECT_EQ(renderer.pixels.back(), BACKGROUND);
    }
}

TEST(RenderContext, TooFewNodesForTheBackgroundLeavesLinesUnwritten) {
    TestRenderer renderer(16, 8, 16, 5);
    BeginFrame(*renderer.context, 90);
    EndFrame(*renderer.context, BACKGROUND);
    EXPECT_EQ(renderer.Pixel(15, 4), BACKGROUND);
    EXPECT_EQ(renderer.Pixel(0, 5), test::UNWRITTEN);
}

TEST(Projection, CentreOfViewAndClipCodes) {
    TestRenderer renderer(320, 256);
    RenderContext& context = *renderer.context;
    BeginFrame(context, 90);
    const RenderVertex* centre = ProjectVertex(context, {0, 0, Units(-300)}, 10, 20, 300);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->clipCode, CLIP_INSIDE);
    // Straight ahead is the middle of the view, 320 / 2 and 256 / 2. Colours are kept in 8.6, so
    // 10 becomes 10 * 64 = 640.
    EXPECT_EQ(centre->sx, 160);
    EXPECT_EQ(centre->sy, 128);
    EXPECT_EQ(centre->r, 640);
    EXPECT_EQ(centre->b, 300 * 64);  // above 255 is allowed
    EXPECT_EQ(context.verticesInUse, 1u);

    // The codes set by ProjectVertex and ProjectPoint differ in the two rows close in front of the
    // eye, where the vertex is CLIP_OUTSIDE but the point only CLIP_OUTSIDE_SCREEN. At distance
    // 100 the side planes are at +-101, and a point exactly on one already counts as outside.
    struct Case {
        Vec3Fix position;
        uint8_t vertexCode, pointCode;
    };
    // With a 90-degree view at distance d the side planes are at x = +-(1 + d).
    const Case cases[] = {
        {{Units(-100.99), 0, Units(-100)}, CLIP_INSIDE, CLIP_INSIDE},
        {{Units(-101), 0, Units(-100)}, CLIP_OUTSIDE_SCREEN, CLIP_OUTSIDE_SCREEN},  // on the left plane
        {{Units(50), 0, Units(-10)}, CLIP_OUTSIDE, CLIP_OUTSIDE_SCREEN},   // near, beside the view
        {{0, 0, Units(-3)}, CLIP_OUTSIDE, CLIP_OUTSIDE_SCREEN},            // before the near plane
        {{0, 0, Units(20)}, CLIP_OUTSIDE, CLIP_OUTSIDE},                   // behind the eye
    };
    for (const Case& c : cases) {
        const RenderVertex* v = ProjectVertex(context, c.position, 0, 0, 0);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->clipCode, c.vertexCode) << c.position.x << " " << c.position.z;
        RenderVertex point;
        // ProjectPoint fills a vertex owned by the caller, so the pool count must not move.
        const uint32_t inUse = context.verticesInUse;
        ProjectPoint(context, c.position, point);
        EXPECT_EQ(point.clipCode, c.pointCode) << c.position.x << " " << c.position.z;
        EXPECT_EQ(context.verticesInUse, inUse);
    }
}

TEST(Projection, DepthGrowsWithDistanceAndPoolRunsOut) {
    TestRenderer renderer(64, 48, 3);
    RenderContext& context = *renderer.context;
    BeginFrame(context, 100);
    const RenderVertex* nearer = ProjectVertex(context, {0, 0, Units(-6)}, 0, 0, 0);
    const RenderVertex* farther = ProjectVertex(context, {0, 0, Units(-20)}, 0, 0, 0);
    ASSERT_TRUE(nearer && farther);
    EXPECT_LT(nearer->sz, farther->sz);
    EXPECT_NE(ProjectVertex(context, {0, 0, Units(-30)}, 0, 0, 0), nullptr);
    // The pool holds three vertices, so the fourth request gets null and leaves the count at 3
    // until the next BeginFrame.
    EXPECT_EQ(ProjectVertex(context, {0, 0, Units(-30)}, 0, 0, 0), nullptr);
    EXPECT_EQ(context.verticesInUse, 3u);
    BeginFrame(context, 100);
    EXPECT_NE(ProjectVertex(context, {0, 0, Units(-30)}, 0, 0, 0), nullptr);
}

TEST(RenderTargets, ViewWidthIsMultipleOfFourAndOwnsTheRenderer) {
    RenderTargets targets;
    ASSERT_TRUE(CreateRenderTarget(targets, DRAW_TARGET_VIEW, 323, 200));
    ASSERT_TRUE(CreateRenderTarget(targets, DRAW_TARGET_TEXTURE, 257, 100));
    // Only the view is cut down to a multiple of four; a texture target keeps its odd width.
    EXPECT_EQ(targets.targets[0].width, 320);
    EXPECT_EQ(targets.targets[1].width, 257);
    EXPECT_EQ(targets.targets[1].pixels.size(), 257u * 100u);
    ASSERT_TRUE(targets.renderer);
    // The renderer draws straight into the view target's storage, so it must not outlive those
    // pixels.
    EXPECT_EQ(targets.renderer->pixels, targets.targets[0].pixels.data());
    EXPECT_EQ(targets.renderer->material, &targets.renderer->defaultMaterial);
    targets.drawTarget = DRAW_TARGET_TEXTURE;
    EXPECT_EQ(&CurrentDrawTarget(targets), &targets.targets[1]);

    // A width of 3 is cut to 0 and refused. The earlier view is gone by then as well: neither its
    // renderer nor its pixels survive the failed call.
    EXPECT_FALSE(CreateRenderTarget(targets, DRAW_TARGET_VIEW, 3, 200));
    EXPECT_FALSE(targets.renderer);
    EXPECT_TRUE(targets.targets[0].pixels.empty());
    DestroyRenderTarget(targets, DRAW_TARGET_TEXTURE);
    EXPECT_TRUE(targets.targets[1].pixels.empty());
}

TEST(RenderTargets, SidesUpTo16384) {
    const struct {
        int which, width, height;
        bool made;
    } cases[] = {
        {DRAW_TARGET_TEXTURE, 16384, 1, true}, {DRAW_TARGET_TEXTURE, 16385, 1, false},
        {DRAW_TARGET_TEXTURE, 1, 16384, true}, {DRAW_TARGET_TEXTURE, 1, 16385, false},
        {DRAW_TARGET_VIEW, 16387, 2, true},  // cut to 16384
        {DRAW_TARGET_VIEW, 16388, 2, false},
    };
    // The limit applies after the view width is cut, so 16387 passes, while 16388 is already a
    // multiple of four and fails.
    for (const auto& c : cases) {
        RenderTargets targets;
        EXPECT_EQ(CreateRenderTarget(targets, c.which, c.width, c.height), c.made) << c.width << "x" << c.height;
        EXPECT_EQ(targets.targets[c.which].pixels.empty(), !c.made);
    }
}

TEST(RenderCapacities, FitAMaximalObjectAndGrowWithTheView) {
    const RenderCapacities small = EditorRenderCapacities(256);
    const RenderCapacities large = EditorRenderCapacities(1080);
    // Comes to 80012 vertices, which even the smaller view must provide.
    EXPECT_GE(small.vertices, 2u * 8000 + 8u * 8000 + 12);
    EXPECT_GE(small.spanNodes, 20000u);
    EXPECT_GT(large.spanNodes, small.spanNodes);
}

// Several bands per thread, so that a thread held up delays a thin band,
// but none thinner than 8 rows, and one band for one thread.
TEST(RenderCapacities, ManyMoreBandsThanThreadsButNoneThin) {
    struct Case {
        unsigned threads;
        int height;
        unsigned bands;
    };
    // Four bands per thread where the height allows: 2 threads give 8 and 15 give 60. At 256 rows
    // the height decides instead, 256 / 8 = 32, and 40 rows give 5. With 4 threads and 8 rows the
    // result is 2, not 8 / 8 = 1.
    const Case cases[] = {{1, 1080, 1}, {2, 1080, 8}, {15, 1080, 60}, {15, 256, 32}, {4, 8, 2}, {8, 40, 5}};
    for (const Case& c : cases) EXPECT_EQ(EditorBandCount(c.threads, c.height), c.bands) << c.threads << " " << c.height;
}

// The editor's renderer uses as many of the pool's threads as pay at the
// view's size: one for the default 320 x 256, all of them for 1920 x 1080.
TEST(RenderTargets, FramesUseTheThreadsThatPayAtTheirSize) {
    if (UsableCpus() < 6) GTEST_SKIP() << "needs 6 CPUs";
    // Cleared so that the counts follow from the view and pool sizes alone; it stays cleared for
    // the rest of the process.
    unsetenv("GV_THREADS");
    struct Case {
        int width, height;
        unsigned poolSize, threads;
        size_t bands;
    };
    // Zero bands means that the renderer was left undivided, and frameThreads is then not checked.
    // Otherwise there are four bands per thread used, as in 640 x 480, where 2 of the 6 threads
    // give 8.
    const Case cases[] = {{320, 256, 6, 1, 0}, {1920, 1080, 6, 6, 24}, {1920, 1080, 3, 3, 12}, {640, 480, 6, 2, 8}};
    for (const Case& c : cases) {
        RenderTargets targets;
        // The pool must be in place before the view is made, because the bands are chosen during
        // that call.
        targets.threads = std::make_unique<ThreadPool>(c.poolSize);
        ASSERT_TRUE(CreateRenderTarget(targets, DRAW_TARGET_VIEW, c.width, c.height));
        EXPECT_EQ(targets.renderer->bands.size(), c.bands) << c.width << "x" << c.height;
        if (c.bands > 0) EXPECT_EQ(targets.renderer->frameThreads, c.threads) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace gv
