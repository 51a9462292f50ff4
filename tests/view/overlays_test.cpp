#include <gtest/gtest.h>

#include "view/camera.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::F;
using test::ViewWorld;

// Two atoms far apart on the x axis and one link between them; the link's
// middle (160, 128) is clear of the atoms' octagons. With more atoms, the
// others stand on the second and the link ends at the last.
struct LinkCase {
    Fixed16 force;
    int32_t currentAtom, currentLink;
    uint32_t colour;
    int32_t atomCount = 2;
};

TEST(VehicleOverlay, LinksAreColouredByForceAndTheCurrentOneWhite) {
    const LinkCase cases[] = {
        {65535, -1, -1, 0xFF8080}, {65536, -1, -1, 0x0000FF}, {0, -1, -1, 0x80FF80},
        {65535, -1, 0, 0xFFFFFF},  // no current atom: still white
        {0, 1, 0, 0xFFFFFF},
        {65536, -1, -1, 0x0000FF, MAX_ATOMS},  // a full atom table is drawn too
    };
    for (const LinkCase& c : cases) {
        ViewWorld world;
        VehicleRecord& v = *world.vehicle;
        v.atomCount = c.atomCount;
        v.atoms[0] = {-100 * F, 0, 0, 4 * F};
        for (int32_t i = 1; i < c.atomCount; ++i) v.atoms[i] = {100 * F, 0, 0, 4 * F};
        v.linkCount = 1;
        v.links[0] = {0, c.atomCount - 1, 0, c.force};
        v.currentAtom = c.currentAtom;
        v.currentLink = c.currentLink;
        ASSERT_TRUE(world.Compose());
        EXPECT_EQ(world.ViewPixel(140, 128), c.colour) << c.force << " " << c.currentAtom << " " << c.currentLink << " " << c.atomCount;
    }
}

TEST(VehicleOverlay, NoAtomsNoOverlay) {
    ViewWorld world;
    world.vehicle->linkCount = 1;  // links without atoms draw nothing
    world.vehicle->links[0] = {0, 1, 0, F};
    ASSERT_TRUE(world.Compose());
    for (uint32_t pixel : world.View().pixels) ASSERT_EQ(pixel, world.settings.colorBackground);
}

TEST(WireOverlay, DefaultSettingsOutlineOnlyUnselectedFaces) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_NONE;
    world.settings.drawNormals = 0;
    for (int k = 0; k < 2; ++k) {
        const Fixed16 x = (k ? 60 : -60) * F;
        test::AddLitVertex(*world.object, x - 30 * F, -30 * F, 0);
        test::AddLitVertex(*world.object, x + 30 * F, -30 * F, 0);
        test::AddLitVertex(*world.object, x, 30 * F, 0);
        test::AddTriangle(*world.object, 3 * k, 3 * k + 1, 3 * k + 2, test::WHITE_MATERIAL);
    }
    world.object->faceSelected[1] = 1;
    ASSERT_TRUE(world.Compose());
    int edge0 = 0, edge1 = 0;
    for (uint32_t pixel : world.View().pixels) {
        edge0 += pixel == world.settings.colorEdge0;
        edge1 += pixel == world.settings.colorEdge1;
    }
    EXPECT_GT(edge0, 50);
    EXPECT_EQ(edge1, 0);
}

// A vertex at the centre bound to atoms 0..2 or 1..3 of a vehicle whose
// atoms stand far off to the left; its diamond's upper right edge passes
// (161, 127).
struct BoundCase {
    int32_t faceCount, currentFace;
    RelativeVertex binding;
    uint32_t colour;
};

TEST(WireOverlay, RelativeVerticesOfTheCurrentAtomFaceAreGreen) {
    const BoundCase cases[] = {
        {1, 0, {0, 2, 0, 1}, 0x00FF00},  // the only face, in another order
        {2, 1, {0, 3, 1, 2}, 0x00FF00},  // the last face
        {2, 0, {0, 3, 1, 2}, 0xA00000},
        {2, 2, {0, 3, 1, 2}, 0xA00000},  // no face is current
    };
    for (const BoundCase& c : cases) {
        ViewWorld world;
        world.settings.vertexMarker = MARKER_NONE;
        world.settings.drawNormals = 0;
        test::AddVertex(*world.object, 0, 0, 0);
        world.object->relativeVertexCount = 1;
        world.object->relativeVertices[0] = c.binding;
        VehicleRecord& v = *world.vehicle;
        v.atomCount = 4;
        for (int i = 0; i < 4; ++i) v.atoms[i] = {-140 * F, (i - 2) * 20 * F, 0};
        v.atomFaceCount = c.faceCount;
        v.atomFaces[0] = {0, 1, 2};
        v.atomFaces[1] = {1, 2, 3};
        v.currentAtomFace = c.currentFace;
        ASSERT_TRUE(world.Compose());
        EXPECT_EQ(world.ViewPixel(161, 127), c.colour) << c.faceCount << " " << c.currentFace;
    }
}

TEST(WireOverlay, AHiddenVertexHasNeitherMarkerNorNormal) {
    for (const bool hidden : {false, true}) {
        ViewWorld world;
        world.settings.vertexMarker = MARKER_DOT;
        AppendVertex(*world.object, Vertex{0, 0, 0, 8 * F, 0, 0});  // the normal drawn 64 units long
        world.object->vertexSelected[0] = 1;
        world.object->vertexHidden[0] = hidden;
        ASSERT_TRUE(world.Compose());
        const uint32_t background = world.settings.colorBackground;
        EXPECT_EQ(world.ViewPixel(160, 128), hidden ? background : 0x00FF00u) << hidden;
        EXPECT_EQ(world.ViewPixel(170, 128), hidden ? background : 0xFFFFFFu) << hidden;
    }
}

// Seen from above, 6000 units away, the grid's 16 cells of 256 units span
// about 55 pixels on either side of the centre; the outermost segments are
// drawn at both ends of the line at x = -2048 (z near -1920 and 1920) and
// at the far end of the lines at z = -2048 and 2048 (x near 1920).
TEST(GroundGrid, EveryLineReachesTheGridsEdge) {
    ViewWorld world;
    CameraUp(world.camera);
    world.camera.cameraDistance = 6000 * F;
    world.camera.cameraAov = 90;
    world.settings.drawGrid = 1;
    world.settings.colorGrid = 0x123456;
    ASSERT_TRUE(world.Compose());
    const struct {
        int left, top;
    } windows[] = {{103, 75}, {103, 177}, {209, 71}, {209, 180}};
    for (const auto& w : windows) {
        int inked = 0;
        for (int y = w.top; y < w.top + 5; ++y)
            for (int x = w.left; x < w.left + 5; ++x) inked += world.ViewPixel(x, y) == 0x123456u;
        EXPECT_GT(inked, 0) << "at " << w.left << "," << w.top;
    }
}

TEST(WireOverlay, AVertexOnTheViewEdgeHasNoMarker) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_DOT;
    world.camera.cameraAov = 90;
    // x = -w exactly at the left clip plane: w = 301 at 300 units ahead.
    test::AddVertex(*world.object, -301 * F, 0, 0);
    test::AddVertex(*world.object, 0, 0, 0);
    ASSERT_TRUE(world.Compose());
    const RenderVertex* edge = ProjectedVertex(*world.frame, 0);
    ASSERT_TRUE(edge);
    EXPECT_NE(edge->clipCode, CLIP_INSIDE);
    EXPECT_EQ(world.ViewPixel(0, 128), world.settings.colorBackground);
    EXPECT_EQ(world.ViewPixel(160, 128), 0xFF0000u);
}

}  // namespace
}  // namespace gv
