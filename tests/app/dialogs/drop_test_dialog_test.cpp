/*
 * Steps, plays, pauses and resets the drop test on a small vehicle with one body vertex attached.
 * The simulation moves copies held in the shell's preview, which the tests compare with the
 * editor's own vehicle and object. Button presses go through the fake platform, and its clock and
 * waits stand in for real time in the main loop.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/session/main_loop.h"
#include "model/object_append.h"
#include "../../vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Link;

class DropTestDialog : public ::testing::Test {
protected:
    // Builds a tetrahedron with a link between each pair of atoms. A link's length is the distance
    // between its atoms as placed, so nothing is stretched at the start: 2 between atoms 0 and 1,
    // about 2.83 between atoms 1 and 2.
    void SetUp() override {
        VehicleRecord& v = editor.vehicle;
        for (const Vec3Fix& p : {Vec3Fix{0, 0, 0}, Vec3Fix{F(2), 0, 0}, Vec3Fix{0, 0, F(2)}, Vec3Fix{0, F(2), 0}})
            SetAtomPosition(v.atoms[v.atomCount++], p);
        for (auto [a, b] : {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}) {
            LinkRecord link = Link(a, b);
            link.length = VecLength(VecSub(AtomPosition(v.atoms[b]), AtomPosition(v.atoms[a])));
            v.links[v.linkCount++] = link;
        }
        AppendVertex(editor.object, Vertex{F(1), 0, F(1), 0, 0, F(1)});
        // With weights of a half, the attached vertex sits where it was placed: half of (2, 0, 0)
        // plus half of (0, 0, 2) gives (1, 0, 1).
        editor.object.relativeVertices[editor.object.relativeVertexCount++] = {0, 0, 1, 2, F(0.5), F(0.5), 0};
        before = std::make_unique<VehicleRecord>(v);
    }

    DialogForm& Dialog() { return platform.openDialogs.at(0); }
    // The result tells whether the press closed the dialog: true for Close, false for the other
    // buttons used here.
    bool Press(int id) { return platform.Act(0, {id}); }
    // Valid only while the drop test is open, since closing it empties the pointer.
    const DropPreview& Preview() { return *shell.dropPreview; }

    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
    std::unique_ptr<VehicleRecord> before;
};

constexpr int PLAY = 1000, PAUSE = 1001, STEP = 1002, RESET = 1003, CLOSE = 1004, NOTE = 1010, HALF_SPEED = 1021;

TEST_F(DropTestDialog, ShowsTheCopiesPoseAndLeavesTheDocuments) {
    RunCommand(shell, CMD_DROP_TEST);
    // A second command must not open a second dialog.
    RunCommand(shell, CMD_DROP_TEST);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(Dialog().caption, "Drop Test");
    EXPECT_EQ(TextOf(Dialog(), NOTE), "This previews the structure, not the game's own physics.");

    // A step stops the playing and advances one thirtieth of a second, which the status line
    // rounds to 0.03 s.
    EXPECT_FALSE(Press(STEP));
    EXPECT_FALSE(Preview().playing);
    EXPECT_NEAR(Preview().test.time, 1.0 / 30, 1e-3);
    EXPECT_LT(Preview().vehicle->atoms[3].y, editor.vehicle.atoms[3].y);
    EXPECT_LT(Preview().object->vertices[0].y, editor.object.vertices[0].y);  // the body follows its face
    ComposeFrame(shell);
    EXPECT_TRUE(platform.statusTexts[MAIN_WINDOW].starts_with("Drop test 0.03 s | largest strain: link "))
        << platform.statusTexts[MAIN_WINDOW];

    EXPECT_FALSE(Press(RESET));
    EXPECT_EQ(Preview().test.time, 0.0);
    EXPECT_EQ(Preview().vehicle->atoms[3], editor.vehicle.atoms[3]);
    EXPECT_TRUE(Press(CLOSE));
    EXPECT_FALSE(shell.dropPreview);
    EXPECT_TRUE(test::SameTables(editor.vehicle, *before));
    EXPECT_EQ(editor.object.vertices[0].y, 0);
    // The status text is refreshed when a frame is composed, so one more frame is needed to see it
    // go.
    ComposeFrame(shell);
    EXPECT_FALSE(platform.statusTexts[MAIN_WINDOW].starts_with("Drop test"));
}

// Playing, the loop wakes for every frame and the time goes on at the chosen
// speed; paused, it sleeps until input.
TEST_F(DropTestDialog, PlaysOnTheLoopsWakesAndSleepsWhenPaused) {
    using namespace std::chrono_literals;
    platform.onWait = [&] { editor.quitRequested = true; };
    RunCommand(shell, CMD_DROP_TEST);
    EXPECT_FALSE(Press(HALF_SPEED));
    // One second of the fake clock at half speed gives 0.5 s of simulation. No Play is pressed, as
    // the dialog opens playing.
    platform.nextInput = platform.now + 1s;
    RunMainLoop(shell);
    EXPECT_NEAR(Preview().test.time, 0.5, 0.05);
    EXPECT_GE(platform.waits, 25);

    EXPECT_FALSE(Press(PAUSE));
    // The first run ended by setting this flag, so it has to be cleared before the loop can run
    // again.
    editor.quitRequested = false;
    platform.waits = 0;
    platform.deadlines.clear();
    platform.nextInput = platform.now + 10s;
    RunMainLoop(shell);
    EXPECT_EQ(platform.waits, 1);
    // An empty deadline means a wait with no time limit. Ten seconds go by on the clock and the
    // simulation stays at 0.5 s.
    EXPECT_FALSE(platform.deadlines.at(0));
    EXPECT_NEAR(Preview().test.time, 0.5, 0.05);

    EXPECT_FALSE(Press(PLAY));
    EXPECT_TRUE(Preview().playing);
}

}  // namespace
}  // namespace gv
