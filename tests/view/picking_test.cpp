/*
 * Drives vertex picking and both rectangle selection tools with made-up mouse turns, against a
 * scene that has been drawn once. Picking and the 3D rectangle compare window pixels with the
 * vertex positions the frame projected, so the scene must be composed before they are used; the
 * texture rectangle works through a transform taken from the same frame. A turn carries the
 * buttons held now and those held on the turn before, and the tools tell press, drag and release
 * from the two. The rubber band lives in the world's selectionRect between turns.
 */
#include <gtest/gtest.h>

#include "view/rectangle_selection.h"
#include "view/vertex_picking.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::F;
using test::ViewWorld;

// Bits of one word: modifiers travel with the mouse buttons in both the current and the previous
// state.
constexpr uint32_t LEFT = 1, RIGHT = 2, SHIFT = 4, CTRL = 8;

// Vertex 0 at the centre (160, 128); vertex 1 about 53 pixels to its right;
// a triangle over both and a third vertex (texture points 0, 1, 2).
struct PickWorld : ViewWorld {
    PickWorld() {
        test::AddVertex(*object, 0, 0, 0);
        test::AddVertex(*object, 100 * F, 0, 0);
        test::AddVertex(*object, 0, 100 * F, 0);
        test::AddTriangle(*object, 0, 1, 2);
        // Projects the vertices; At and the picking calls depend on it. A constructor cannot use
        // the ASSERT macros, hence EXPECT.
        EXPECT_TRUE(Compose());
    }
    // Dereferences the projected vertex unchecked, so it needs a composed frame and the index of a
    // vertex in it.
    const RenderVertex& At(uint32_t i) { return *ProjectedVertex(*frame, i); }
    // One turn of the 3D rectangle tool with the left button.
    bool Turn(int x, int y, uint32_t buttons, uint32_t previous) {
        // The result tells whether the band changed and the view needs drawing again.
        return ViewRectangleSelection(selectionRect, *object, *frame, {x, y, buttons, previous}, LEFT, messages);
    }
};

TEST(VertexPicking, PicksWithinFourPixelsOnReleaseOnly) {
    PickWorld world;
    ASSERT_EQ(world.At(0).sx, 160);
    ASSERT_EQ(world.At(0).sy, 128);
    // The result is the vertex's index plus one, with 0 for no hit. Four pixels off on both axes
    // still hits, although that is about 5.7 pixels away: each axis is measured by itself.
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {164, 132, 0, LEFT}, LEFT), 1u);
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {165, 128, 0, LEFT}, LEFT), 0u);
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {160, 133, 0, LEFT}, LEFT), 0u);
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {160, 128, LEFT, LEFT}, LEFT), 0u);  // held
    // Another mouse button still down stops the pick, while a modifier key, as in the next check,
    // does not.
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {160, 128, RIGHT, LEFT}, LEFT), 0u);
    EXPECT_EQ(PickVertexOnRelease(*world.object, *world.frame, {160, 128, SHIFT, LEFT}, LEFT), 1u);

    world.object->vertexHidden[0] = 1;
    EXPECT_EQ(PickVertex(*world.object, *world.frame, 160, 128), 0u);
    // Vertex 1 is still found three pixels to its left, so hiding vertex 0 affects that vertex
    // alone.
    EXPECT_EQ(PickVertex(*world.object, *world.frame, world.At(1).sx - 3, world.At(1).sy), 2u);
}

TEST(VertexPicking, NothingIsPickedBeforeAFrameOrAfterTheViewIsRecreated) {
    PickWorld world;
    ASSERT_TRUE(ResizeFrameTarget(*world.frame, DRAW_TARGET_VIEW, 400, 300));
    // Vertex 0 was drawn at this very pixel before the resize, so a hit would come from outdated
    // projections.
    EXPECT_EQ(PickVertex(*world.object, *world.frame, 160, 128), 0u);
    ViewFrame fresh;
    // Projections left at zero would lie at (0, 0), which makes it the pixel to ask for.
    EXPECT_EQ(PickVertex(*world.object, fresh, 0, 0), 0u);
}

TEST(RectangleSelection, EveryEdgeOfTheRectangleIsInside) {
    PickWorld world;
    ASSERT_EQ(world.At(0).sx, 160);
    ASSERT_EQ(world.At(0).sy, 128);
    struct Case {
        WindowRect rect;
        bool inside;
    } cases[] = {
        {{160, 128, 160, 128}, true},  // a rectangle of one pixel on the vertex
        {{150, 120, 160, 128}, true},  // on the right and bottom edges
        {{161, 120, 170, 140}, false}, {{150, 129, 170, 140}, false},
        {{150, 120, 159, 140}, false}, {{150, 120, 170, 127}, false},
    };
    for (const Case& c : cases) {
        VertexSet matched;
        // The world is shared by all the cases, so a selection from the one before must not be
        // taken for this one's.
        world.object->vertexSelected.fill(0);
        // The result can be compared with c.inside because the other two vertices lie outside all
        // of these rectangles.
        EXPECT_EQ(SelectVerticesInRectangle(*world.object, *world.frame, c.rect, SELECT_SET, false, &matched),
                  c.inside)
            << c.rect.x0 << "," << c.rect.y0 << " " << c.rect.x1 << "," << c.rect.y1;
        EXPECT_EQ(matched.test(0), c.inside);
        EXPECT_EQ(world.object->vertexSelected[0] != 0, c.inside);
    }
}

TEST(RectangleSelection, PressDragAndReleaseDriveTheRubberBand) {
    PickWorld world;
    EXPECT_TRUE(world.Turn(150, 120, LEFT, 0));
    EXPECT_EQ(world.selectionRect.kind, RECT_VIEW);
    EXPECT_FALSE(world.Turn(150, 120, LEFT, LEFT));  // not moved: no redraw
    EXPECT_TRUE(world.Turn(140, 110, LEFT, LEFT));
    EXPECT_EQ(world.selectionRect.x1, 140);
    EXPECT_TRUE(world.Turn(145, 110, LEFT, LEFT));  // along one axis only
    EXPECT_EQ(world.selectionRect.x1, 145);
    EXPECT_TRUE(world.Turn(140, 110, LEFT, LEFT));
    // The band stays (150, 120) to (140, 110) and misses vertex 0 at (160, 128). Had it followed
    // the mouse to (170, 140), it would have enclosed the vertex, which the check on
    // vertexSelected below would show.
    EXPECT_TRUE(world.Turn(170, 140, 0, LEFT));  // released elsewhere: the band ends where it was dragged
    EXPECT_EQ(world.selectionRect.kind, RECT_NONE);
    EXPECT_FALSE(world.object->vertexSelected[0]);
    EXPECT_FALSE(world.Turn(170, 140, 0, 0));
}

// Drags the left button over vertex 0 with the modifiers held at release.
void SelectAroundVertex0(PickWorld& world, uint32_t modifiers) {
    // Pressed without modifiers, so what they do is decided later in the drag. The rectangle from
    // (150, 120) to (170, 135) holds vertex 0 but not vertex 1, near x = 213.
    world.Turn(150, 120, LEFT, 0);
    world.Turn(170, 135, LEFT | modifiers, LEFT);
    world.Turn(170, 135, modifiers, LEFT | modifiers);
}

TEST(RectangleSelection, ModifiersReplaceAddRemoveOrToggle) {
    PickWorld world;
    ObjectRecord& o = *world.object;
    // Each step below starts from the selection the last one left, so their order matters. Texture
    // points 0 and 1 belong to the triangle's corners at vertices 0 and 1 and are expected to
    // follow them.
    o.vertexSelected[1] = 1;
    o.stSelected[1] = 1;
    SelectAroundVertex0(world, 0);  // replaces
    EXPECT_TRUE(o.vertexSelected[0] && !o.vertexSelected[1]);
    EXPECT_TRUE(o.stSelected[0] && !o.stSelected[1]);

    o.vertexSelected[1] = 1;
    o.stSelected[1] = 1;
    SelectAroundVertex0(world, CTRL);  // removes vertex 0 and its point only
    EXPECT_TRUE(!o.vertexSelected[0] && o.vertexSelected[1]);
    EXPECT_TRUE(!o.stSelected[0] && o.stSelected[1]);

    SelectAroundVertex0(world, SHIFT);  // adds
    EXPECT_TRUE(o.vertexSelected[0] && o.vertexSelected[1]);
    EXPECT_TRUE(o.stSelected[0] && o.stSelected[1]);

    // Both are selected at this point. Toggling without clearing first would give the opposite
    // result: vertex 0 off and vertex 1 still on.
    SelectAroundVertex0(world, SHIFT | CTRL);  // clears, then toggles what is inside
    EXPECT_TRUE(o.vertexSelected[0] && !o.vertexSelected[1]);
    EXPECT_TRUE(o.stSelected[0] && !o.stSelected[1]);
}

TEST(RectangleSelection, TextureWindowRectangleSelectsPointsVerticesAndFaces) {
    PickWorld world;
    ObjectRecord& o = *world.object;
    // Texture points of the triangle at window (10, 10), (40, 10), (10, 40) of
    // the 64-pixel window over the 16-texel texture: one unit is s / 256.
    FaceView face(&o.faces[0], TRIANGLE_LAYOUT);
    // Divided by 256 these give the window positions: 2560 is pixel 10 and 10240 is pixel 40.
    const int32_t s[3] = {2560, 10240, 2560}, t[3] = {2560, 2560, 10240};
    for (int k = 0; k < 3; ++k) {
        face.s(k) = s[k];
        face.t(k) = t[k];
    }
    const TextureViewTransform transform = FrameTextureTransform(*world.frame, world.Scene());
    // A whole drag in three turns: press, move, release. The modifiers are held only on the
    // release, so they must be read there.
    auto drag = [&](int x0, int y0, int x1, int y1, uint32_t modifiers) {
        TextureRectangleSelection(world.selectionRect, o, transform, {x0, y0, LEFT, 0}, LEFT, world.messages);
        EXPECT_EQ(world.selectionRect.kind, RECT_TEXTURE);
        TextureRectangleSelection(world.selectionRect, o, transform, {x1, y1, LEFT, LEFT}, LEFT, world.messages);
        TextureRectangleSelection(world.selectionRect, o, transform, {x1, y1, modifiers, LEFT}, LEFT,
                                  world.messages);
    };
    // The object has a single face, so this flag belongs to no face the rectangle could reach.
    o.faceSelected[1] = 1;  // a face outside keeps its selection
    drag(45, 45, 5, 5, 0);  // corners given backwards
    EXPECT_EQ(o.stSelected[0] + o.stSelected[1] + o.stSelected[2], 3);
    EXPECT_TRUE(o.faceSelected[0] && o.faceSelected[1]);

    // Only point 1, at (40, 10), lies inside. Removing it takes its vertex along and deselects the
    // face, which no longer has all its points selected; point 0 and its vertex stay.
    drag(35, 5, 45, 15, CTRL);
    EXPECT_FALSE(o.stSelected[1]);
    EXPECT_FALSE(o.vertexSelected[1]);
    EXPECT_FALSE(o.faceSelected[0]);
    EXPECT_TRUE(o.stSelected[0] && o.vertexSelected[0]);
}

}  // namespace
}  // namespace gv
