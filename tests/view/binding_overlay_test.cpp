#include <gtest/gtest.h>

#include "view_fixture.h"

namespace gv {
namespace {

using test::F;
using test::ViewWorld;

bool ColourNear(ViewWorld& world, int x, int y, uint32_t colour) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (world.ViewPixel(x + dx, y + dy) == colour) return true;
    return false;
}

// One atom face far left, vertex 0 bound to it far right (its line crosses
// the middle of the view), vertex 1 above the middle bound to nothing.
void BindingWorld(ViewWorld& world) {
    world.settings.vertexMarker = MARKER_NONE;
    world.settings.drawNormals = 0;
    test::AddVertex(*world.object, 150 * F, 0, 0);
    test::AddVertex(*world.object, 0, 60 * F, 0);
    world.object->relativeVertexCount = 1;
    world.object->relativeVertices[0] = {0, 2, 0, 1};
    VehicleRecord& v = *world.vehicle;
    v.atomCount = 3;
    v.atoms[0] = {-150 * F, -10 * F, 0};
    v.atoms[1] = {-150 * F, 10 * F, 0};
    v.atoms[2] = {-130 * F, 0, 0};
    v.atomFaceCount = 1;
    v.atomFaces[0] = {0, 1, 2};
}

TEST(BindingOverlay, LinesGoToTheFaceInItsColourAndUnboundVerticesAreMarked) {
    const struct {
        int32_t drawBindings, currentFace;
        uint32_t line, unbound;
    } cases[] = {
        {0, 0, 0x808080, 0x808080},
        {1, 1, 0xFFC000, 0xFF8000},  // no current face: the first face's colour
        {1, 0, 0xFFFFFF, 0xFF8000},  // the current face's bindings stand out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentFace);
        ViewWorld world;
        BindingWorld(world);
        world.settings.drawBindings = c.drawBindings;
        world.vehicle->currentAtomFace = c.currentFace;
        ASSERT_TRUE(world.Compose());
        EXPECT_EQ(world.ViewPixel(160, 128), c.line);
        EXPECT_EQ(ColourNear(world, 160, 96, 0xFF8000), c.unbound == 0xFF8000);
    }
}

TEST(BindingOverlay, TheHighlightPicksOutAtomsLinksAndVertices) {
    ViewWorld world;
    BindingWorld(world);
    world.vehicle->linkCount = 1;
    world.vehicle->links[0] = {0, 2, 0, F};
    ViewHighlight highlight{{2}, {}, {1}};
    FrameScene scene = world.Scene();
    scene.highlight = &highlight;
    ASSERT_TRUE(ComposeFrame(*world.frame, scene, world.messages, {}));
    EXPECT_TRUE(ColourNear(world, 160, 96, 0xFFFF00));  // vertex 1
    int yellow = 0;
    for (uint32_t pixel : world.View().pixels) yellow += pixel == 0xFFFF00;
    highlight = {{}, {0}, {}};
    ASSERT_TRUE(ComposeFrame(*world.frame, scene, world.messages, {}));
    EXPECT_FALSE(ColourNear(world, 160, 96, 0xFFFF00));
    int yellowLink = 0;
    for (uint32_t pixel : world.View().pixels) yellowLink += pixel == 0xFFFF00;
    EXPECT_GT(yellow, 40);  // a box of 12 x 12 and a cross
    EXPECT_GT(yellowLink, 5);
    EXPECT_LT(yellowLink, yellow);
}

}  // namespace
}  // namespace gv
