// Whole frames of both windows, the overlays included, drawn in several
// bands of lines and compared with the frame drawn in one band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "view/still_frame.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::F;

// Overlapping triangles at random depths, half selected (textured, with their
// normals drawn) and half Gouraud, with texture points all over the texture.
void AddRandomTriangles(ObjectRecord& object, uint32_t seed, int count) {
    std::mt19937 random(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < count; ++i) {
        const uint32_t first = object.vertexCount;
        const int cx = between(-120, 120), cy = between(-90, 90), cz = between(-80, 80);
        for (int k = 0; k < 3; ++k)
            test::AddLitVertex(object, (cx + between(-40, 40)) * F, (cy + between(-40, 40)) * F, (cz + between(-40, 40)) * F);
        test::AddTriangle(object, first, first + 1, first + 2, static_cast<uint32_t>(between(0, 0x7FFF)),
                          {between(0, 16383), between(0, 16383), between(0, 16383), between(0, 16383),
                           between(0, 16383), between(0, 16383)});
        object.faceSelected[i] = i % 2;
        for (int k = 0; k < 3; ++k) object.vertexSelected[first + k] = i % 2;
    }
}

TEST(BandedFrames, EqualTheOneBandFrameWithEveryOverlay) {
    struct Size {
        int width, height;
    };
    // Heights that no band count above 1 divides evenly.
    for (const Size size : {Size{204, 157}, Size{320, 241}}) {
        std::vector<uint32_t> view, texture;
        for (const unsigned bands : {1u, 2u, 3u, 8u, 30u}) {
            test::ViewWorld w(size.width, size.height, 97, 83, 16);
            AddRandomTriangles(*w.object, 77, 300);
            for (size_t i = 0; i < w.texture.texels.size(); ++i) w.texture.texels[i] = static_cast<uint8_t>(i * 7);
            w.settings.drawGrid = 1;
            w.selectionRect = {10, 12, 90, 70, RECT_VIEW};
            RenderTargets& targets = w.frame->canvas.targets;
            ASSERT_TRUE(SetRenderBands(*targets.renderer, targets.threads.get(), bands));
            for (int frame = 0; frame < 2; ++frame) {
                // Each frame keeps its overlays for the bands, as after a
                // frame of many long strokes.
                for (OverlayStrokes& strokes : w.frame->overlayStrokes) {
                    strokes.lastCount = 1;
                    strokes.lastSteps = int64_t{1} << 40;
                }
                ASSERT_TRUE(w.Compose());
            }
            EXPECT_TRUE(w.messages.Silent());
            if (bands == 1) {
                view = w.View().pixels;
                texture = w.TextureWindow().pixels;
                continue;
            }
            EXPECT_EQ(w.View().pixels, view) << size.width << "x" << size.height << ", " << bands << " bands";
            EXPECT_EQ(w.TextureWindow().pixels, texture) << bands << " bands";
        }
    }
}

// A picture made without a window is drawn on the calling thread alone,
// whatever its size, unless GV_THREADS asks for more.
TEST(BandedFrames, StillFramesStartNoThreadsUnlessAskedTo) {
    struct Case {
        const char* threadsVariable;
        int width, height;
        unsigned threads;
    };
    for (const Case c : {Case{nullptr, 320, 256, 1}, Case{nullptr, 1920, 1080, 1}, Case{"3", 320, 256, 3}}) {
        if (c.threadsVariable) {
            setenv("GV_THREADS", c.threadsVariable, 1);
        } else {
            unsetenv("GV_THREADS");
        }
        test::ViewWorld w(8, 8, 8, 8, 16);
        AddRandomTriangles(*w.object, 5, 40);
        auto frame = std::make_unique<ViewFrame>();
        ASSERT_TRUE(RenderStill(*frame, w.Scene(), c.width, c.height, 64, 64, w.messages));
        EXPECT_EQ(frame->canvas.targets.threads->Size(), c.threads) << c.width << "x" << c.height;
    }
    unsetenv("GV_THREADS");
}

}  // namespace
}  // namespace gv
