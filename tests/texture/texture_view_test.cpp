/*
 * Checks the mapping between texture points and window pixels, the drawing of a texture into a
 * pixel buffer, the scroll and zoom limits, and the selection of texture points by a window
 * rectangle. A TextureView holds left, top, right and bottom edges in fixed-point texels.
 * Transform combines it with a texture and a window size into the scales and offsets that both
 * mapping directions and the selection use. A transform does not follow later changes to the view,
 * so the tests build a new one after moving it.
 */
#include "texture/texture_view.h"

#include <gtest/gtest.h>

#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "texture/texture_blit.h"
#include "texture/texture_point_selection.h"
#include "texture/texture_view_transform.h"
#include "view/camera.h"

namespace gv {
namespace {

constexpr Fixed16 F = FIXED_ONE;

// Uses EXPECT_TRUE because gtest's ASSERT macros need a function returning void. A failed
// NewTexture is reported, but the test goes on.
TextureImage Texture(int size) {
    TextureImage texture;
    TextureView view;
    EXPECT_TRUE(NewTexture(texture, view, size, size));
    return texture;
}

TextureViewTransform Transform(const TextureView& view, const TextureImage& texture, int window) {
    const TextureWindowScales scales = ComputeTextureWindowScales(
        view.viewLeft, view.viewTop, view.viewRight, view.viewBottom, texture.width, texture.height, window, window);
    return MakeTextureViewTransform(view, texture, scales.pixelsPerUnitX, scales.pixelsPerUnitY);
}

TEST(TextureViewTransform, TexturePointsLandOverTheirTexels) {
    const TextureImage big = Texture(256);
    TextureView whole;
    ShowWholeTexture(whole, big);
    const TextureViewTransform t = Transform(whole, big, 512);
    // Point coordinates span 0 to 16384 over a side, whatever its length in texels: 640 / 16384 *
    // 512 = 20 pixels, and 1280 gives 40.
    EXPECT_EQ(TexturePointToWindow(t, 640, 1280), (WindowPoint{20, 40}));
    EXPECT_EQ(WindowToTexturePoint(t, 20, 40), (TexturePoint{640, 1280}));

    const TextureImage small = Texture(128);
    TextureView view;
    ShowWholeTexture(view, small);
    EXPECT_EQ(TexturePointToWindow(Transform(view, small, 256), 8192, 8192), (WindowPoint{128, 128}));
    // Both edges move, so the scale stays at 2 pixels per texel. 8192 is texel 64 of 128 and now
    // lands at (64 - 16) * 2 = 96.
    view.viewLeft += 16 * F;
    view.viewRight += 16 * F;
    EXPECT_EQ(TexturePointToWindow(Transform(view, small, 256), 8192, 8192), (WindowPoint{96, 128}));
    EXPECT_EQ(WindowToTexturePoint(Transform(view, small, 256), 96, 128), (TexturePoint{8192, 8192}));
}

TEST(TextureViewTransform, ANonSquareTextureScalesAndShiftsEachAxisByItsOwnSide) {
    TextureImage texture;
    TextureView view;
    ASSERT_TRUE(NewTexture(texture, view, 128, 32));
    // An eighth of each side off the left and the top.
    view.viewLeft += 16 * F;
    view.viewRight += 16 * F;
    view.viewTop += 4 * F;
    view.viewBottom += 4 * F;
    const TextureWindowScales scales = ComputeTextureWindowScales(
        view.viewLeft, view.viewTop, view.viewRight, view.viewBottom, texture.width, texture.height, 256, 64);
    const TextureViewTransform t = MakeTextureViewTransform(view, texture, scales.pixelsPerUnitX, scales.pixelsPerUnitY);
    // Both axes show 2 pixels per texel, and 8192 is the middle of each side: x is (64 - 16) * 2 =
    // 96 and y is (16 - 4) * 2 = 24. Using one side for both axes would break one of them.
    EXPECT_EQ(TexturePointToWindow(t, 8192, 8192), (WindowPoint{96, 24}));
    EXPECT_EQ(TexturePointToWindow(t, 16384, 16384), (WindowPoint{224, 56}));
    EXPECT_EQ(WindowToTexturePoint(t, 96, 24), (TexturePoint{8192, 8192}));
    EXPECT_EQ(TextureFractionToWindow(t, 1.0f, 0.5f), (WindowPoint{224, 24}));
}

TEST(TextureViewTransform, AnEmptyViewHasScaleZeroAndAHarmlessInverse) {
    const TextureImage texture = Texture(64);
    const TextureView empty{5 * F, 5 * F, 5 * F, 9 * F};
    const TextureViewTransform t = Transform(empty, texture, 100);
    EXPECT_EQ(t.pixelsPerUnitX, 0.0f);
    // With scale 0 the window x of 50 has no influence, and s comes from the offset alone.
    EXPECT_EQ(WindowToTexturePoint(t, 50, 0).s, static_cast<int32_t>(t.offsetX >> 10));
}

TEST(TextureBlit, EachPixelShowsTheTexelUnderItAndBackgroundBeyondTheTexture) {
    TextureImage texture = Texture(2);
    texture.texels = {1, 2, 3, 4};
    texture.palette.fill(0);
    // Texels are palette indices, with three palette bytes per entry. Only the first byte is set
    // here, and it lands in bits 16 to 23 of the pixel, so texel value 2 shows as 20 << 16.
    for (int i = 1; i <= 4; ++i) texture.palette[3 * i] = static_cast<uint8_t>(i * 10);
    RenderTarget target{4, 4, std::vector<uint32_t>(16)};
    constexpr uint32_t BG = 0x00ABCD;

    DrawTexture(target, texture, 0, 0, 2 * F, 2 * F, BG);
    const std::vector<uint32_t> whole{10u << 16, 10u << 16, 20u << 16, 20u << 16, 10u << 16, 10u << 16,
                                      20u << 16, 20u << 16, 30u << 16, 30u << 16, 40u << 16, 40u << 16,
                                      30u << 16, 30u << 16, 40u << 16, 40u << 16};
    EXPECT_EQ(target.pixels, whole);

    // A view one texel beyond the right and the top edge.
    DrawTexture(target, texture, F, -F, 3 * F, F, BG);
    // Pixel rows 0 and 1 lie above the texture. Pixel 8 starts row 2, which shows texture row 0
    // from column 1 on, hence value 2. Pixel 10 is at column 2, past the right edge.
    EXPECT_EQ(target.pixels[0], BG);
    EXPECT_EQ(target.pixels[8], 20u << 16);
    EXPECT_EQ(target.pixels[10], BG);

    // A view of zero width shows no texel, yet the target must still be filled so that nothing of
    // the previous drawing remains.
    DrawTexture(target, texture, F, 0, F, 2 * F, BG);
    EXPECT_EQ(target.pixels, std::vector<uint32_t>(16, BG));
}

TEST(TextureBlit, ANonSquareTextureShowsItsLastRowAndColumnAndNothingPast) {
    TextureImage texture;
    TextureView view;
    ASSERT_TRUE(NewTexture(texture, view, 3, 2));
    texture.texels = {1, 2, 3, 4, 5, 6};
    texture.palette.fill(0);
    for (int i = 1; i <= 6; ++i) texture.palette[3 * i] = static_cast<uint8_t>(i * 10);
    // One pixel per texel. The unequal sides reveal a mix-up of width and height that a square
    // texture would hide.
    RenderTarget target{3, 2, std::vector<uint32_t>(6)};
    constexpr uint32_t BG = 0x00ABCD;
    auto red = [](uint32_t r) { return r << 16; };

    DrawTexture(target, texture, 0, 0, 3 * F, 2 * F, BG);
    EXPECT_EQ(target.pixels, (std::vector<uint32_t>{red(10), red(20), red(30), red(40), red(50), red(60)}));
    // One texel right and down: the last column and row, then background.
    DrawTexture(target, texture, F, F, 4 * F, 3 * F, BG);
    EXPECT_EQ(target.pixels, (std::vector<uint32_t>{red(50), red(60), BG, BG, BG, BG}));
}

TEST(TextureNavigation, ScrollsStopAtTheEdgesAndZoomOutStaysInside) {
    const TextureImage texture = Texture(64);
    TextureView view;
    ShowWholeTexture(view, texture);
    ScrollViewRight(view, texture);
    ScrollViewLeft(view);
    ScrollViewDown(view, texture);
    ScrollViewUp(view);
    ZoomViewOut(view, texture);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewTop, 0);
    EXPECT_EQ(view.viewRight, 64 * F);
    EXPECT_EQ(view.viewBottom, 64 * F);

    ZoomViewIn(view);  // each edge 1/8 of its distance (32 texels) towards the centre
    EXPECT_EQ(view.viewLeft, 4 * F);
    EXPECT_EQ(view.viewRight, 60 * F);
    ScrollViewLeft(view);  // 56 / 32 texels
    // A scroll step is 1/32 of the visible width, here 1.75 texels, so left goes from 4 to 2.25.
    // The next two steps reach 0.5 and then 0, where right is 56 because the width is kept.
    EXPECT_EQ(view.viewLeft, 4 * F - 56 * F / 32);
    ScrollViewLeft(view);
    ScrollViewLeft(view);
    EXPECT_EQ(view.viewLeft, 0);  // the last step only reaches the edge
    EXPECT_EQ(view.viewRight, 56 * F);
    ZoomViewOut(view, texture);
    ZoomViewOut(view, texture);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewRight, 64 * F);
}

TEST(TextureNavigation, ANonSquareTextureStopsEachAxisAtItsOwnSide) {
    TextureImage texture;
    TextureView view;
    ASSERT_TRUE(NewTexture(texture, view, 64, 16));
    // Zooming in first makes room to scroll. 200 steps are far more than needed, so the view must
    // come to rest against both edges.
    for (int turn = 0; turn < 4; ++turn) ZoomViewIn(view);
    for (int turn = 0; turn < 200; ++turn) {
        ScrollViewRight(view, texture);
        ScrollViewDown(view, texture);
    }
    EXPECT_EQ(view.viewRight, 64 * F);
    EXPECT_EQ(view.viewBottom, 16 * F);
    for (int turn = 0; turn < 200; ++turn) ZoomViewOut(view, texture);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewTop, 0);
    EXPECT_EQ(view.viewRight, 64 * F);
    EXPECT_EQ(view.viewBottom, 16 * F);
}

TEST(TextureNavigation, ZoomInStopsAtOneTexelSoZoomOutAlwaysUndoesIt) {
    for (int size : {1, 64, 4096}) {
        const TextureImage texture = Texture(size);
        TextureView view;
        ShowWholeTexture(view, texture);
        for (int turn = 0; turn < 400; ++turn) ZoomViewIn(view);
        // A zoom step leaves 7/8 of the width, so 400 steps are ample even for 4096 texels. If the
        // width could reach zero, zooming out by a share of it could never grow it again.
        EXPECT_GE(view.viewRight - view.viewLeft, F) << size;
        EXPECT_GE(view.viewBottom - view.viewTop, F) << size;
        EXPECT_LT(view.viewRight - view.viewLeft, 2 * F) << size;
        for (int turn = 0; turn < 400; ++turn) ZoomViewOut(view, texture);
        EXPECT_EQ(view.viewLeft, 0) << size;
        EXPECT_EQ(view.viewRight, size * F) << size;
        EXPECT_EQ(view.viewBottom, size * F) << size;
    }
}

TEST(TextureNavigation, ZoomAboutAnAnchorKeepsItsTexelAndTheKeypadLimits) {
    const TextureImage texture = Texture(256);
    // The view, in texels; the anchor; in or out; the view expected.
    const struct {
        int left, right;
        int64_t anchor;
        bool in;
        int expectLeft, expectRight;
    } cases[] = {
        {0, 256, 0, true, 0, 224},            // the left edge stays, the step as the keypad's
        {0, 256, 256 * F, true, 32, 256},     // the right edge stays
        {0, 256, 128 * F, true, 16, 240},     // the centre: the keypad's own step
        {64, 128, 80 * F, false, 62, 134},    // a quarter in: a quarter of the new width
        {0, 256, 64 * F, false, 0, 256},      // out from the whole texture stays whole
        {0, 128, 0, false, 0, 144},           // out at the edge grows away from it
        {200, 256, 256 * F, false, 193, 256}, // and at the far edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ".." << c.right << " about " << c.anchor / F);
        TextureView view{c.left * F, 0, c.right * F, 256 * F};
        // Zooming in keeps 7/8 of the width, zooming out adds 1/8, and the anchor keeps its
        // relative place. For 64..128 about 80 the width grows from 64 to 72, a quarter of it left
        // of the anchor: 80 - 18 = 62 and 80 + 54 = 134.
        ZoomViewAbout(view, texture, c.anchor, 128 * F, c.in);
        EXPECT_EQ(view.viewLeft, c.expectLeft * F);
        EXPECT_EQ(view.viewRight, c.expectRight * F);
    }
    TextureView view;
    ShowWholeTexture(view, texture);
    // The anchor is off centre on both axes. It must still be in view at the zoom limit, and
    // zooming out must bring back the whole texture.
    for (int step = 0; step < 400; ++step) ZoomViewAbout(view, texture, 3 * F, 250 * F, true);
    EXPECT_GE(view.viewRight - view.viewLeft, F);
    EXPECT_LT(view.viewRight - view.viewLeft, 2 * F);
    EXPECT_LE(view.viewLeft, 3 * F);
    EXPECT_GE(view.viewRight, 3 * F);
    for (int step = 0; step < 400; ++step) ZoomViewAbout(view, texture, 3 * F, 250 * F, false);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewRight, 256 * F);
    EXPECT_EQ(view.viewBottom, 256 * F);
}

TEST(TextureNavigation, ScrollingByADistanceStopsAtTheEdges) {
    const TextureImage texture = Texture(64);
    const struct {
        int left, right, by, expectLeft;
    } cases[] = {
        {8, 40, 4, 12}, {8, 40, -4, 4}, {8, 40, -20, 0}, {8, 40, 50, 32}, {0, 64, 5, 0}, {0, 64, -5, 0},
    };
    for (const auto& c : cases) {
        TextureView view{c.left * F, c.left * F, c.right * F, c.right * F};
        // The vertical distance is the negated horizontal one, so one call pushes the axes in
        // opposite directions. For 8..40 by 50, left stops at 64 - 32 = 32, as the width is kept.
        ScrollViewBy(view, texture, int64_t(c.by) * F, -int64_t(c.by) * F);
        EXPECT_EQ(view.viewLeft, c.expectLeft * F) << c.left << " by " << c.by;
        EXPECT_EQ(view.viewRight - view.viewLeft, (c.right - c.left) * F);
        EXPECT_GE(view.viewTop, 0);
        EXPECT_LE(view.viewBottom, 64 * F);
    }
}

// Two triangles side by side in the texture of a 64 x 64 window over a
// 256 texture: window x = s / 256.
struct PointsFixture {
    PointsFixture() {
        // The member initialisers have already run, so texture and object exist. The view has to
        // be set before Transform reads it below.
        ShowWholeTexture(view, texture);
        for (int i = 0; i < 6; ++i) test::AddVertex(*object, i * F, 0, 0);
        test::AddTriangle(*object, 0, 1, 2, 0, {256 * 10, 2560, 256 * 20, 2560, 256 * 10, 256 * 20});
        test::AddTriangle(*object, 3, 4, 5, 0, {256 * 40, 2560, 256 * 50, 2560, 256 * 40, 256 * 20});
        transform = Transform(view, texture, 64);
    }
    TextureImage texture = Texture(256);
    TextureView view;
    std::unique_ptr<ObjectRecord> object = test::EmptyObject();
    TextureViewTransform transform;
    test::RecordingMessages messages;
};

TEST(TexturePointSelection, PointsInsideTheRectangleSelectThemselvesTheirVerticesAndFaces) {
    PointsFixture f;
    ObjectRecord& o = *f.object;
    // Covers the first triangle's top edge (points 0 and 1) only.
    EXPECT_TRUE(SelectTexturePointsInRectangle(o, f.transform, {5, 5, 25, 12}, SELECT_SET, false, f.messages));
    // stSelected has one flag per triangle corner in face order: 0 to 2 for the first triangle, 3
    // to 5 for the second. Corner 2 is at (10, 20), below the rectangle's bottom of 12.
    EXPECT_EQ(o.stSelected[0] + o.stSelected[1] + o.stSelected[2], 2);
    EXPECT_TRUE(o.vertexSelected[0] && o.vertexSelected[1] && !o.vertexSelected[2]);
    EXPECT_TRUE(o.faceSelected[0] && !o.faceSelected[1]);

    // Toggling flips a face once per point: twice here, so it ends as it was.
    EXPECT_TRUE(SelectTexturePointsInRectangle(o, f.transform, {5, 5, 25, 12}, SELECT_TOGGLE, false, f.messages));
    EXPECT_EQ(o.stSelected[0] + o.stSelected[1], 0);
    EXPECT_TRUE(o.faceSelected[0]);

    EXPECT_FALSE(SelectTexturePointsInRectangle(o, f.transform, {0, 30, 5, 40}, SELECT_SET, false, f.messages));

    // The rectangle's edges belong to it: they pass through the three points.
    o.stSelected.fill(0);
    EXPECT_TRUE(SelectTexturePointsInRectangle(o, f.transform, {10, 10, 20, 20}, SELECT_SET, false, f.messages));
    EXPECT_EQ(o.stSelected[0] + o.stSelected[1] + o.stSelected[2], 3);
}

TEST(TexturePointSelection, HiddenFacesAndVerticesAreSkippedAndStopAtFirstStops) {
    PointsFixture f;
    ObjectRecord& o = *f.object;
    o.faceHidden[0] = 1;
    o.vertexHidden[4] = 1;
    const WindowRect all{0, 0, 63, 63};
    // Corners 0 to 2 belong to the hidden face, so 3 is the first hit. The search ends there, and
    // 5 stays unselected although it is inside.
    EXPECT_TRUE(SelectTexturePointsInRectangle(o, f.transform, all, SELECT_SET, true, f.messages));
    EXPECT_EQ(o.stSelected[3], 1);
    EXPECT_EQ(o.stSelected[5], 0);
    // Without the early stop the walk passes corner 4, whose vertex is hidden, and reaches 5.
    EXPECT_TRUE(SelectTexturePointsInRectangle(o, f.transform, all, SELECT_SET, false, f.messages));
    EXPECT_EQ(o.stSelected[0] + o.stSelected[1] + o.stSelected[2] + o.stSelected[4], 0);
    EXPECT_EQ(o.stSelected[5], 1);

    // The first word of a face record is its type. With 7 there the call fails with one fatal
    // message, even though face 0 is still marked hidden.
    o.faces[0] = 7;
    EXPECT_FALSE(SelectTexturePointsInRectangle(o, f.transform, all, SELECT_SET, false, f.messages));
    EXPECT_EQ(f.messages.fatal.size(), 1u);
}

}  // namespace
}  // namespace gv
