/*
 * Checks picking with the mouse, in the 3D view and in the texture view, and the tools that move
 * texture points. The picking tests build an object in a ViewWorld, call Compose to project it
 * into a frame, and then click at pixels worked out from that frame; a pick reads the projected
 * positions, so Compose has to come after the geometry is added. PickFace3D answers with one face,
 * PickFaceTexture with a count of all faces hit. The last test needs no view: it edits the points
 * of a single sprite and follows their values.
 */
#include <gtest/gtest.h>

#include "edit/face_picking.h"
#include "edit/texture_point_tools.h"
#include "view/input_state.h"
#include "view/view_fixture.h"

namespace gv {
namespace {

using test::F;

constexpr int CENTRE_X = 160, CENTRE_Y = 128;  // where the origin projects

// A triangle around the origin's line of sight at height z, facing the eye
// (or away, reversed), with texture points of its own.
void AddTriangleAt(ObjectRecord& object, Fixed16 z, bool facing, std::array<int32_t, 6> st) {
    // The new vertices start at the current count, so calls can be stacked on one object. On
    // screen the corners are lower left, lower right and top, which is counter-clockwise; that
    // order faces the eye. Swapping the first two indices turns the triangle away, and the first
    // pair of st then belongs to the lower right corner.
    const uint32_t first = object.vertexCount;
    test::AddLitVertex(object, -50 * F, -50 * F, z);
    test::AddLitVertex(object, 50 * F, -50 * F, z);
    test::AddLitVertex(object, 0, 50 * F, z);
    if (facing) test::AddTriangle(object, first, first + 1, first + 2, 0, st);
    else test::AddTriangle(object, first + 1, first, first + 2, 0, st);
}

// The third field holds the buttons down now, the fourth those down at the previous input. A prev
// of 0 therefore makes a fresh press, and BUTTON_LEFT in prev a button that is still held.
PointerInput Click(uint32_t modifiers = 0, uint32_t prev = 0, int x = CENTRE_X, int y = CENTRE_Y) {
    return {x, y, BUTTON_LEFT | modifiers, prev};
}

TEST(FacePicking, ClickByModifiers) {
    test::ViewWorld world;
    AddTriangleAt(*world.object, 0, true, {});
    ObjectRecord& object = *world.object;
    const ConstFaceView face(&object.faces[0], TRIANGLE_LAYOUT);

    // Selecting a face selects its vertices too, and deselecting it clears them again.
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click()), 1);
    EXPECT_EQ(object.vertexSelected[2], 1);
    // Shift toggles, but not while the button stays down.
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_SHIFT)), 0);
    EXPECT_EQ(object.faceSelected[0] + object.vertexSelected[0], 0);
    // With the button already down before, Shift must not toggle: the face was just deselected and
    // stays so. Otherwise it would flicker on and off for as long as the button is held.
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_SHIFT, BUTTON_LEFT)), 0);
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_SHIFT)), 1);
    // Ctrl deselects; Shift and Ctrl together do nothing; hidden faces are ignored.
    object.vertexSelected[1] = 1;
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_CTRL)), 0);
    EXPECT_EQ(object.vertexSelected[1], 0);
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_SHIFT | BUTTON_CTRL)), 0);
    EXPECT_EQ(object.faceSelected[0], 0);
    SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click());
    // The result says that this click selected the face, not whether the face is selected: here it
    // is 0 although the face stays selected.
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click(BUTTON_SHIFT | BUTTON_CTRL)), 0);
    EXPECT_EQ(object.faceSelected[0], 1);
    EXPECT_EQ(object.vertexSelected[0], 1);
    object.faceSelected[0] = 0;
    object.faceHidden[0] = 1;
    EXPECT_EQ(SelectFaceByClick(object, face, 0, BUTTON_LEFT, Click()), 0);
    EXPECT_EQ(object.faceSelected[0], 0);
}

TEST(FacePicking, PickFace3DTakesTheNearestFrontFace) {
    test::ViewWorld world;
    AddTriangleAt(*world.object, 0, true, {});
    AddTriangleAt(*world.object, 50 * F, true, {});     // nearer the eye
    AddTriangleAt(*world.object, 100 * F, false, {});   // nearest, but seen from behind
    ASSERT_TRUE(world.Compose());
    // The answer is the face index plus one, which leaves 0 free for a miss: 2 means face 1.
    EXPECT_EQ(PickFace3D(*world.object, *world.frame, Click(), BUTTON_LEFT, world.messages), 2);
    EXPECT_EQ(world.object->faceSelected[1], 1);
    // Texture points are numbered through the whole stream, three to a triangle, so face 1 owns
    // points 3, 4 and 5.
    EXPECT_EQ(world.object->stSelected[3] + world.object->stSelected[4] + world.object->stSelected[5], 3);
    EXPECT_EQ(world.object->faceSelected[0], 0);
    // A hidden face is not there to be picked: the one behind it is.
    world.object->faceSelected[1] = 0;
    // The hidden flag is read at pick time, so no new Compose is needed after changing it.
    world.object->faceHidden[1] = 1;
    EXPECT_EQ(PickFace3D(*world.object, *world.frame, Click(), BUTTON_LEFT, world.messages), 1);
    EXPECT_EQ(world.object->faceSelected[1], 0);
    world.object->faceHidden[1] = 0;
    // Off every face, or without the button: nothing.
    EXPECT_EQ(PickFace3D(*world.object, *world.frame, Click(0, 0, 5, 5), BUTTON_LEFT, world.messages), 0);
    EXPECT_EQ(PickFace3D(*world.object, *world.frame, {CENTRE_X, CENTRE_Y, 0, 0}, BUTTON_LEFT, world.messages),
              0);
}

TEST(FacePicking, PickFace3DHitsSpritesToTheirEdgesAndBothHalvesOfALine) {
    test::ViewWorld world;
    ObjectRecord& object = *world.object;
    // A sprite of radius 30 at the origin; vertices 1 and 2 mark its top-left
    // and bottom-right corners on the screen.
    test::AddLitVertex(object, 0, 0, 0);
    test::AddLitVertex(object, -30 * F, 30 * F, 0);
    test::AddLitVertex(object, 30 * F, -30 * F, 0);
    test::AddSprite(object, 0, 0, 30 * F);
    ASSERT_TRUE(world.Compose());
    // Copies of the projected corners: low is the top left and high the bottom right, since window
    // y grows downwards while object y grows upwards.
    const RenderVertex low = *ProjectedVertex(*world.frame, 1), high = *ProjectedVertex(*world.frame, 2);
    // The table below needs corners that are well apart, or a click just outside one edge could
    // not be told from one on the other.
    ASSERT_GT(high.sx - low.sx, 20);
    const struct {
        int x, y, face;
    } clicks[] = {
        {low.sx, low.sy, 1},      {high.sx, high.sy, 1},    {high.sx, low.sy, 1},     {low.sx - 1, low.sy, 0},
        {low.sx, low.sy - 1, 0},  {high.sx + 1, high.sy, 0}, {high.sx, high.sy + 1, 0},
    };
    // The edges belong to the sprite: its corners are hits, and one pixel further out on any side
    // is a miss.
    for (const auto& click : clicks)
        EXPECT_EQ(PickFace3D(object, *world.frame, Click(0, 0, click.x, click.y), BUTTON_LEFT, world.messages),
                  click.face)
            << click.x << "," << click.y;

    // A band 60 units wide from x = -50 to 50, drawn as two triangles: the
    // lower right corner lies in the second.
    test::ViewWorld band;
    test::AddLitVertex(*band.object, -50 * F, 0, 0);
    test::AddLitVertex(*band.object, 50 * F, 0, 0);
    const uint32_t line[] = {FACE_LINE, 0, uint32_t(30 * F), uint32_t(30 * F), 0, 1, 0, 0, 0, 0};
    test::AddRecord(*band.object, line);
    ASSERT_TRUE(band.Compose());
    // At about 1.9 units to a pixel the band reaches some 26 pixels to either side of the centre
    // and 16 up and down, so both points lie inside it. They mirror each other through the centre,
    // which puts one in each triangle.
    const int lowerRight[2] = {CENTRE_X + 21, CENTRE_Y + 13}, upperLeft[2] = {CENTRE_X - 21, CENTRE_Y - 13};
    for (const int* at : {lowerRight, upperLeft})
        EXPECT_EQ(PickFace3D(*band.object, *band.frame, Click(0, 0, at[0], at[1]), BUTTON_LEFT, band.messages), 1)
            << at[0] << "," << at[1];
}

TEST(FacePicking, PickTexel3DInterpolatesTheTexturePoint) {
    test::ViewWorld world;
    // The line of sight meets the triangle at its origin, where the corner weights are 1/4, 1/4
    // and 1/2. That gives s = 250 + 250 = 500 and t = 1000 / 2 = 500.
    AddTriangleAt(*world.object, 0, true, {0, 0, 1000, 0, 500, 1000});
    ASSERT_TRUE(world.Compose());
    // The current point starts as (7, 8). A successful pick moves it into prevS and prevT before
    // storing the new one, so that a stroke can join the two; a miss returns false and leaves s
    // and t alone.
    PaintPoints paint{7, 8, 0, 0};
    ASSERT_TRUE(PickTexel3D(*world.object, *world.frame, Click(), paint, world.messages));
    EXPECT_EQ(paint.prevS, 7);
    EXPECT_EQ(paint.prevT, 8);
    // The origin is halfway up the triangle; a pixel is about 19 texture points here.
    EXPECT_NEAR(paint.s, 500, 20);
    EXPECT_NEAR(paint.t, 500, 20);
    EXPECT_FALSE(PickTexel3D(*world.object, *world.frame, Click(0, 0, 5, 5), paint, world.messages));
    EXPECT_NEAR(paint.s, 500, 20);
}

// Gives the mapping from texture points to window pixels that belongs to the composed frame; the
// tests call it after Compose.
TextureViewTransform Transform(test::ViewWorld& world) { return FrameTextureTransform(*world.frame, world.Scene()); }

TEST(FacePicking, PickFaceTextureHitsEveryShapeUnderThePointer) {
    // 64 x 64 window over a 16 x 16 texture: 4 pixels per texel.
    test::ViewWorld world;
    AddTriangleAt(*world.object, 0, true, {0, 0, 16383, 0, 0, 16383});
    AddTriangleAt(*world.object, 0, false, {16383, 16383, 0, 0, 16383, 0});  // the other way round
    test::AddSprite(*world.object, 0, 0, F, {12000, 12000, 16000, 16000});
    ASSERT_TRUE(world.Compose());
    // Texel (5, 5) of 16 is at texture point 5120.
    const PointerInput at{20, 20, BUTTON_LEFT, 0};
    // Point (5120, 5120) is inside the first triangle, as 5120 + 5120 is below 16383, and on the
    // diagonal edge of the second. The second faces away in the 3D view, yet it counts here.
    EXPECT_EQ(PickFaceTexture(*world.object, *world.frame, Transform(world), at, BUTTON_LEFT, world.messages), 2);
    EXPECT_EQ(world.object->faceSelected[0] + world.object->faceSelected[1], 2);
    // Pixel 56 is texel 14, or texture point 14336. The sum of s and t is now too large for the
    // first triangle, but the second still has it on its diagonal, and the sprite spans 12000 to
    // 16000.
    const PointerInput corner{56, 56, BUTTON_LEFT, 0};
    EXPECT_EQ(PickFaceTexture(*world.object, *world.frame, Transform(world), corner, BUTTON_LEFT, world.messages),
              2);  // the second triangle and the sprite
    EXPECT_EQ(world.object->faceSelected[2], 1);
    // The sprite's rectangle holds its edges.
    const WindowPoint p0 = TexturePointToWindow(Transform(world), 12000, 12000);
    const WindowPoint p1 = TexturePointToWindow(Transform(world), 16000, 16000);
    const struct {
        int x, y;
        uint8_t hit;
    } edges[] = {{p0.x, p0.y, 1}, {p1.x, p1.y, 1}, {p0.x - 1, p0.y, 0}, {p0.x, p0.y - 1, 0},
                 {p1.x + 1, p1.y, 0}, {p1.x, p1.y + 1, 0}};
    for (const auto& e : edges) {
        // Cleared for each click, since a flag left by an earlier hit would hide a miss.
        world.object->faceSelected.fill(0);
        PickFaceTexture(*world.object, *world.frame, Transform(world), {e.x, e.y, BUTTON_LEFT, 0}, BUTTON_LEFT,
                        world.messages);
        EXPECT_EQ(world.object->faceSelected[2], e.hit) << e.x << "," << e.y;
    }
    world.object->faceSelected.fill(0);
    world.object->faceHidden[0] = 1;  // hidden faces are not hit
    EXPECT_EQ(PickFaceTexture(*world.object, *world.frame, Transform(world), at, BUTTON_LEFT, world.messages), 1);
    EXPECT_EQ(world.object->faceSelected[1], 1);
}

TEST(FacePicking, PickFaceTextureHitsWhatIsDrawnAtEverySizeZoomAndScroll) {
    struct Case {
        int width, height;
        TextureView view;  // in texels; scrolled and zoomed
    };
    // The first view runs past the right edge of its texture, the second and fourth are zoomed and
    // scrolled, and the third shows the whole of a texture that is not square.
    const Case cases[] = {
        {128, 128, {16 * F, 0, 144 * F, 128 * F}},
        {128, 128, {40 * F, 24 * F, 72 * F, 56 * F}},
        {512, 256, {0, 0, 512 * F, 256 * F}},
        {512, 256, {300 * F, 100 * F, 428 * F, 164 * F}},
    };
    for (const Case& c : cases) {
        test::ViewWorld world(320, 256, 256, 256);
        NewTexture(world.texture, world.textureView, c.width, c.height);
        // Set after NewTexture, which is handed the view as well, so that the view of the case is
        // the one in force at Compose.
        world.textureView = c.view;
        // A right-angled triangle across the middle of the view.
        const int32_t s0 = int32_t((int64_t(c.view.viewLeft) + c.view.viewRight) / 2 * 16384 / c.width / F) - 300;
        const int32_t t0 = int32_t((int64_t(c.view.viewTop) + c.view.viewBottom) / 2 * 16384 / c.height / F) - 300;
        AddTriangleAt(*world.object, 0, true, {s0, t0, s0 + 600, t0, s0, t0 + 600});
        ASSERT_TRUE(world.Compose());
        const TextureViewTransform transform = Transform(world);
        const WindowPoint a = TexturePointToWindow(transform, s0, t0);
        const WindowPoint b = TexturePointToWindow(transform, s0 + 600, t0);
        const WindowPoint corner = TexturePointToWindow(transform, s0, t0 + 600);
        // Keeps the legs long enough for the click two pixels in from the corner to stay inside
        // the triangle.
        ASSERT_GT(b.x - a.x, 4) << c.width;
        const int midX = (a.x + b.x) / 2, midY = (a.y + corner.y) / 2;
        const struct {
            int x, y, hits;
        } clicks[] = {
            {a.x, a.y, 1},       {b.x, b.y, 1},           {corner.x, corner.y, 1}, {midX, a.y, 1},
            {a.x, midY, 1},      {a.x - 1, midY, 0},      {midX, a.y - 1, 0},      {b.x + 1, b.y, 0},
            {a.x + 2, a.y + 2, 1},
        };
        // Corners and edges are hits and the pixel beyond them is not, so a pick agrees with the
        // outline at each scale.
        for (const auto& click : clicks) {
            world.object->faceSelected.fill(0);
            const PointerInput at{click.x, click.y, BUTTON_LEFT, 0};
            EXPECT_EQ(PickFaceTexture(*world.object, *world.frame, transform, at, BUTTON_LEFT, world.messages),
                      click.hits)
                << c.width << "x" << c.height << " view left " << c.view.viewLeft / F << " at " << click.x << ","
                << click.y;
        }
    }
}

TEST(TexturePointTools, MoveScaleRotateAndNudge) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddSprite(*object, 0, 0, F, {40, 100, 64, 0});
    object->stSelected[0] = object->stSelected[1] = 1;
    test::RecordingMessages messages;
    // The texture points of a sprite record start at word 4, two words each.
    auto point = [&](int k) { return std::array<int32_t, 2>{int32_t(object->faces[4 + 2 * k]), int32_t(object->faces[5 + 2 * k])}; };

    // 40 - 100 would be -60, so s stops at 0. Both points are selected and both move.
    MoveSts(*object, -100, 0, messages);
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{0, 100}));
    object->faces[4] = 100;
    ScaleSts(*object, 0, 0, 1, 1, messages);
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{100, 100}));
    ScaleSts(*object, 0, 0, 2, 1, messages);
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{200, 100}));
    ScaleSts(*object, 0, 0, 0.005, 1, messages);  // too small a factor: nothing
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{200, 100}));

    object->stSelected[0] = 0;
    RotateSts(*object, 0, 0, 1.5707963267948966, messages);
    EXPECT_EQ(point(1), (std::array<int32_t, 2>{0, 0}));  // (64, 0) turns to (0, -64), clamped

    object->stSelected[0] = 1;
    // Each key moves the points by 8 texture points: (200, 100) becomes (208, 92).
    EXPECT_TRUE(NudgeSts(*object, false, true, true, false, messages));
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{208, 92}));
    EXPECT_FALSE(NudgeSts(*object, false, false, false, false, messages));
    EXPECT_TRUE(NudgeSts(*object, true, true, false, false, messages));  // the keys are taken, nothing moves
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{208, 92}));

    // Points stay within 0..16383; a factor of 0.01 is still too small.
    object->stSelected[1] = 0;
    // 208 + 20000 stops at 16383 and 92 - 500 at 0. Point 1 is no longer selected, so only point 0
    // is followed from here on.
    MoveSts(*object, 20000, -500, messages);
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{16383, 0}));
    object->faces[4] = 200;
    object->faces[5] = 100;
    ScaleSts(*object, 0, 0, 0.01, 1, messages);
    EXPECT_EQ(point(0), (std::array<int32_t, 2>{200, 100}));
    // A quarter turn about a centre whose s and t differ.
    RotateSts(*object, 150, 1000, -1.5707963267948966, messages);
    // Relative to the centre (150, 1000) the point (200, 100) is (50, -900). The negative quarter
    // turn makes that (900, 50), which is (1050, 1050) again in texture points. With s equal to t
    // in the centre, a mix-up of the two would not show.
    EXPECT_NEAR(point(0)[0], 1050, 1);
    EXPECT_NEAR(point(0)[1], 1050, 1);
    EXPECT_TRUE(messages.Silent());
}

}  // namespace
}  // namespace gv
