/*
 * Runs the frame-all command on small objects and checks the camera it leaves behind. The tests
 * look at the target and distance, at a picture composed afterwards, and at how the window's shape
 * alters the distance.
 */
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/fake_platform.h"
#include "app/session/main_loop.h"
#include "app/session/window_events.h"
#include "support/object_fixtures.h"
#include "support/picture_checks.h"

namespace gv {
namespace {

TEST(FrameAllCommand, MovesTheCameraAndTheOptionsShowIt) {
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    const Fixed16 U = FIXED_ONE;
    test::AddVertex(editor.object, 1000 * U, 0, 0);
    test::AddVertex(editor.object, 1400 * U, 0, 0);
    test::AddVertex(editor.object, 1000 * U, 400 * U, 0);
    test::AddTriangle(editor.object, 0, 1, 2);
    RunCommand(fake.shell, CMD_FRAME_ALL);
    // The target is the middle of the extents, not the mean of the vertices: x is (1000 + 1400) /
    // 2 = 1200, where the mean would be about 1133.
    EXPECT_EQ(editor.camera.cameraTarget, (Vec3Fix{1200 * U, 200 * U, 0}));
    EXPECT_NE(editor.camera.cameraDistance, Camera().cameraDistance);

    RunCommand(fake.shell, CMD_OPTIONS);
    ASSERT_EQ(fake.platform.openDialogs.size(), 1u);
    const DialogForm& options = fake.platform.openDialogs[0];
    EXPECT_EQ(TextOf(options, 1047), "1200");
    // The dialog shows whole units; the shift drops the sixteen fraction bits.
    EXPECT_EQ(TextOf(options, 1037), std::to_string(editor.camera.cameraDistance >> 16));
    EXPECT_EQ(FindCommand(CMD_FRAME_ALL)->keys[0], (KeyStroke{'F', MOD_CTRL}));
}

// A box too deep for the far plane, framed from above, shows whole in the view.
TEST(FrameAllCommand, LargeBoxShowsWhole) {
    for (const int side : {5000, 30000}) {
        SCOPED_TRACE(side);
        test::FakeEditor fake;
        Editor& editor = *fake.editor;
        test::AddBox(editor.object, side / 2 * FIXED_ONE);
        editor.settings.view.shadeUnselected = 1;
        // The order matters: framing depends on the window's shape, so the size comes first, and
        // the view preset sets a distance of its own, so it must run before the framing.
        OnResize(fake.shell, MAIN_WINDOW, 320, 256);
        RunCommand(fake.shell, CMD_VIEW_UP);
        RunCommand(fake.shell, CMD_FRAME_ALL);
        ComposeFrame(fake.shell);
        const auto& shown = fake.platform.presented[MAIN_WINDOW];
        ASSERT_NE(shown.pixels, nullptr);
        // An empty string means the picture passed; otherwise the text says what was wrong.
        EXPECT_EQ(test::SolidAndWhole(shown.pixels, shown.width, shown.height, editor.settings.view.colorBackground),
                  "");
    }
}

// The angle of view spans the width: a tall object needs more distance in a
// wide window than in a tall one of the same area.
TEST(FrameAllCommand, FramesForTheWindowsOwnShape) {
    // Builds a new editor for each shape, so no camera carries over. The object is 800 units tall
    // and 20 wide, and both windows have 102400 pixels, which leaves the shape as the difference.
    const auto distance = [](int width, int height) {
        test::FakeEditor fake;
        Editor& editor = *fake.editor;
        editor.settings.mainClientWidth = width;
        editor.settings.mainClientHeight = height;
        test::AddVertex(editor.object, 0, -400 * FIXED_ONE, 0);
        test::AddVertex(editor.object, 0, 400 * FIXED_ONE, 0);
        test::AddVertex(editor.object, 20 * FIXED_ONE, 0, 0);
        test::AddTriangle(editor.object, 0, 1, 2);
        RunCommand(fake.shell, CMD_FRAME_ALL);
        return editor.camera.cameraDistance;
    };
    EXPECT_GT(distance(640, 160), distance(160, 640));
}

}  // namespace
}  // namespace gv
