/*
 * Drives the editor's session without a real window: input goes in through the On... handlers or
 * RunCommand, RunTurn or RunMainLoop advances the program, and the results are read from Editor
 * and the fake platform. The MainLoop tests share a fixture and depend on turn order, since a turn
 * compares the present mouse state with that of the turn before. The StartEditor tests build a
 * fresh Editor, Shell and FakePlatform for each case, queue the dialog answers first because
 * StartEditor consumes them while it runs, and then check the documents, camera, titles and
 * messages it leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/session/main_loop.h"
#include "app/virtual_keys.h"
#include "app/window_titles.h"
#include "interchange/model_files.h"
#include "formats/file_io.h"
#include "formats/geo_writer.h"
#include "model/message_texts.h"
#include "vehicle/binding.h"
#include "view/frame_all.h"
#include "support/image_files.h"
#include "support/object_fixtures.h"
#include "support/other_program.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

// The references below are initialized in declaration order, so fake has to stay the first member:
// editor, platform and shell refer into it, and input refers into editor.
class MainLoop : public ::testing::Test {
protected:
    // A turn after the mouse has been in `window` since the last one.
    void MouseAt(int window, int x, int y, uint32_t buttons) { OnMouseMessage(shell, window, x, y, buttons); }

    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    InputState& input = editor.input;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

// A double-click adds its bit to the button bits already held instead of replacing them. The turn
// then copies the whole set to prevButtons and drops only the double-click bit from mouseButtons,
// so code that runs in a turn sees the double-click once.
TEST_F(MainLoop, DoubleClickLastsOneTurnAndKeepsTheButtonBits) {
    MouseAt(MAIN_WINDOW, 5, 5, BUTTON_LEFT | BUTTON_SHIFT);
    RunTurn(shell);
    OnDoubleClick(input, MAIN_WINDOW, 6, 7, DBLCLK_LEFT);
    // The call passed DBLCLK_LEFT alone; the left and shift bits are those of the earlier mouse
    // message.
    EXPECT_EQ(input.mouseButtons, DBLCLK_LEFT | BUTTON_LEFT | BUTTON_SHIFT);
    EXPECT_EQ(input.mouseX, 6);
    RunTurn(shell);
    EXPECT_EQ(input.prevButtons, DBLCLK_LEFT | BUTTON_LEFT | BUTTON_SHIFT);
    EXPECT_EQ(input.mouseButtons, BUTTON_LEFT | BUTTON_SHIFT);
    EXPECT_EQ(input.prevMouseY, 7);
    MouseAt(MAIN_WINDOW, 6, 7, 0);
    // With the double-click bit already dropped by the turn, a message with no buttons clears
    // everything. Below, the same message comes before a turn has run, and there the bit has to
    // survive it.
    EXPECT_EQ(input.mouseButtons, 0u);
    // The release that follows a double-click in the same pump keeps the latch for the turn.
    OnDoubleClick(input, MAIN_WINDOW, 6, 7, DBLCLK_LEFT);
    MouseAt(MAIN_WINDOW, 6, 7, 0);
    EXPECT_EQ(input.mouseButtons, DBLCLK_LEFT);
}

// The first turn after the mouse enters another window only records that window; keys and drags
// act from the second turn on. Without this, a drag would be measured between positions that
// belong to two different windows.
TEST_F(MainLoop, NoToolActsOnTheTurnTheMouseChangesWindows) {
    // Keypad + held zooms the texture view on each turn the texture window is served.
    NewTexture(editor.texture, editor.textureView, 256, 256);
    int textureTurns = 0;
    // Runs one turn and counts it if the left edge of the texture view moved. The zoom key is the
    // probe here: while it is held, a served texture window shows up as a changed viewLeft.
    auto served = [&] {
        const Fixed16 before = editor.textureView.viewLeft;
        RunTurn(shell);
        if (editor.textureView.viewLeft != before) ++textureTurns;
    };
    OnKeyDown(input, VK_ADD);
    MouseAt(TEXTURE_WINDOW, 100, 100, BUTTON_RIGHT);
    served();  // the mouse came from the main window
    EXPECT_EQ(textureTurns, 0);
    served();
    EXPECT_EQ(textureTurns, 1);
    OnKeyUp(input, VK_ADD);

    OnKeyDown(input, VK_LEFT);
    // The mouse leaves the texture window at x 100 and appears here at x 10 with the right button
    // still down. Neither that jump nor the held left arrow may turn the camera on this turn.
    MouseAt(MAIN_WINDOW, 10, 0, BUTTON_RIGHT);
    served();
    EXPECT_EQ(editor.camera.cameraYaw, 0.0f);
    EXPECT_EQ(textureTurns, 1);
    EXPECT_EQ(input.prevWindow, MAIN_WINDOW);
    MouseAt(MAIN_WINDOW, 20, 0, BUTTON_RIGHT);
    RunTurn(shell);
    // The drag counts from the position recorded in this window, 10 to 20, so 10 pixels at 0.01
    // give -0.1. The left arrow, still held, adds its -0.05 in the same turn.
    EXPECT_FLOAT_EQ(editor.camera.cameraYaw, -0.1f - 0.05f);
}

// Each case enters a mode by its command, then drags 10 pixels right and 3 up with the right
// button. Where the camera owns the button the yaw becomes -0.1 and the pitch 0.03; in the other
// modes both stay at zero.
TEST_F(MainLoop, RightDragOrbitsOnlyInTheModesThatLeaveTheButtonToTheCamera) {
    const struct {
        int command;
        bool orbits;
    } cases[] = {{CMD_MODE_SELECT, true}, {CMD_MODE_MOVE_TEXTURE, false}, {CMD_MODE_ZOOM_TEXTURE, false},
                 {CMD_CREATE_FACE, true}, {CMD_MODE_SHADOW, false},      {CMD_OBJECT_WELD, true}};
    for (const auto& c : cases) {
        RunCommand(shell, c.command);
        // This turn puts the mouse in the window with the button down, giving the next turn a
        // position to measure from. The angles are zeroed after it, so that only the second move
        // is measured.
        MouseAt(MAIN_WINDOW, 0, 0, BUTTON_RIGHT);
        RunTurn(shell);
        editor.camera.cameraYaw = editor.camera.cameraPitch = 0;
        MouseAt(MAIN_WINDOW, 10, -3, BUTTON_RIGHT);
        RunTurn(shell);
        EXPECT_EQ(editor.camera.cameraYaw, c.orbits ? -10 * 0.01f : 0.0f) << c.command;
        EXPECT_EQ(editor.camera.cameraPitch, c.orbits ? 3 * 0.01f : 0.0f) << c.command;
        // The button goes up before the next command, so a drag does not run on into the next
        // mode.
        MouseAt(MAIN_WINDOW, 0, 0, 0);
        RunTurn(shell);
    }
}

// Each row gives the change expected from a single turn. The key is held for two turns, so the
// checks use twice the figure: the left arrow ends at the starting yaw minus 0.1. Rows that move
// something other than an angle still name cameraYaw with a change of 0, which checks that it
// stays put, as when Shift makes the right arrow move the target instead of turning.
TEST_F(MainLoop, MainWindowKeysActWhileHeld) {
    const Camera start = editor.camera;
    const struct {
        int key;
        bool shift;
        float Camera::*angle;
        float angleChange;
        int32_t distanceChange, targetXChange, targetZChange;
        float aovChange;
    } cases[] = {
        {VK_LEFT, false, &Camera::cameraYaw, -0.05f, 0, 0, 0, 0},
        {VK_DOWN, false, &Camera::cameraPitch, 0.05f, 0, 0, 0, 0},
        {VK_RIGHT, true, &Camera::cameraYaw, 0, 0, FIXED_ONE, 0, 0},
        {VK_UP, true, &Camera::cameraYaw, 0, 0, 0, -FIXED_ONE, 0},
        {VK_HOME, false, &Camera::cameraYaw, 0, -10 * FIXED_ONE, 0, 0, 0},
        {VK_END, true, &Camera::cameraYaw, 0, 10 * FIXED_ONE, 0, 0, 0},
        {VK_PRIOR, false, &Camera::cameraYaw, 0, 0, 0, 0, -1},
        {VK_NEXT, false, &Camera::cameraYaw, 0, 0, 0, 0, 1},
    };
    RunTurn(shell);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Restoring the camera for each row keeps the changes from adding up across the table.
        editor.camera = start;
        if (c.shift) OnKeyDown(input, VK_SHIFT);
        OnKeyDown(input, c.key);
        editor.redrawPending = false;
        RunTurn(shell);
        RunTurn(shell);  // a held key acts on every turn
        EXPECT_FLOAT_EQ(editor.camera.*c.angle, start.*c.angle + 2 * c.angleChange);
        EXPECT_EQ(editor.camera.cameraDistance, start.cameraDistance + 2 * c.distanceChange);
        // The target is compared with the change alone, not with start plus change, so this relies
        // on the starting target being 0 in x and z.
        EXPECT_EQ(editor.camera.cameraTarget.x, 2 * c.targetXChange);
        EXPECT_EQ(editor.camera.cameraTarget.z, 2 * c.targetZChange);
        EXPECT_FLOAT_EQ(editor.camera.cameraAov, start.cameraAov + 2 * c.aovChange);
        OnKeyUp(input, c.key);
        // Shift is released for every row, even one that did not press it, so the next row starts
        // with it up.
        OnKeyUp(input, VK_SHIFT);
        editor.redrawPending = false;
        RunTurn(shell);
        EXPECT_FALSE(editor.redrawPending);
    }
}

// The held key changes the angle by one degree a turn, so 200 turns are more than the whole range
// takes. Downwards it has to stop at 1; from there 200 steps up would reach 201, and it has to
// stop at 179.
TEST_F(MainLoop, TheAngleOfViewStaysWhereTheProjectionIsFinite) {
    OnKeyDown(input, VK_PRIOR);
    for (int i = 0; i < 200; ++i) RunTurn(shell);
    EXPECT_EQ(editor.camera.cameraAov, 1.0f);
    OnKeyUp(input, VK_PRIOR);
    OnKeyDown(input, VK_NEXT);
    for (int i = 0; i < 200; ++i) RunTurn(shell);
    EXPECT_EQ(editor.camera.cameraAov, 179.0f);
}

// Key-down sets two bits: KEY_DOWN follows the key, while KEY_PRESSED remembers the press until
// something uses it. Release clears only the first. Nothing in these two turns uses Insert, so its
// press is still there afterwards, and a tap shorter than a turn is not lost.
TEST_F(MainLoop, KeyPressesStayLatchedUntilUsed) {
    OnKeyDown(input, VK_INSERT);
    EXPECT_EQ(input.keyState[VK_INSERT], KEY_DOWN | KEY_PRESSED);
    OnKeyUp(input, VK_INSERT);
    RunTurn(shell);
    RunTurn(shell);
    EXPECT_EQ(input.keyState[VK_INSERT], KEY_PRESSED);
}

TEST_F(MainLoop, AFrameIsDrawnOnlyWhenOneWasRequested) {
    OnResize(shell, MAIN_WINDOW, 643, 200);
    // The main window's width is cut down to a multiple of 4, 643 to 640, while the height is kept
    // as given.
    EXPECT_EQ(editor.settings.mainClientWidth, 640);
    editor.settings.view.colorBackground = 0x336699;
    RunTurn(shell);
    EXPECT_FALSE(editor.redrawPending);
    // The turn presents both windows and clears the request. The last pixel of the buffer is
    // checked because it has the background colour only if the image is filled right to its bottom
    // right corner at the new size.
    const auto& shown = platform.presented[MAIN_WINDOW];
    ASSERT_NE(shown.pixels, nullptr);
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 200);
    EXPECT_EQ(shown.pixels[640 * 200 - 1], 0x336699u);
    EXPECT_EQ(platform.presented[TEXTURE_WINDOW].width, 256);

    // With the record emptied and no new request, a further turn must leave it empty.
    platform.presented[MAIN_WINDOW] = {};
    RunTurn(shell);
    EXPECT_EQ(platform.presented[MAIN_WINDOW].pixels, nullptr);
}

TEST_F(MainLoop, RunsUntilTheQuitIsRequested) {
    // The platform calls this from inside the loop's wait, with waits already counting the present
    // one. The first wait brings a view command and the second the exit, so the loop has to return
    // without waiting a third time.
    platform.onWait = [&] {
        if (platform.waits == 1) RunCommand(shell, CMD_VIEW_LEFT);
        if (platform.waits == 2) RunCommand(shell, CMD_EXIT);
    };
    RunMainLoop(shell);
    EXPECT_EQ(platform.waits, 2);
    EXPECT_EQ(editor.camera.cameraAov, 30.0f);
    EXPECT_FALSE(editor.redrawPending);  // the frame after the last command was drawn
}

// Closing either window asks whether to leave the program. The queued answers are taken in order:
// the no given to the texture window keeps the editor running, the yes given to the main window
// sets quitRequested. Each question comes with one beep.
TEST_F(MainLoop, ClosingAsksFirst) {
    platform.answers = {false, true};
    OnCloseRequest(shell, TEXTURE_WINDOW);
    EXPECT_FALSE(editor.quitRequested);
    OnCloseRequest(shell, MAIN_WINDOW);
    EXPECT_TRUE(editor.quitRequested);
    EXPECT_EQ(platform.beeps, 2);
    ASSERT_EQ(platform.questions.size(), 2u);
    EXPECT_EQ(platform.questions[0].window, TEXTURE_WINDOW);
    EXPECT_EQ(platform.questions[1].text, "Are you sure?");
    EXPECT_EQ(platform.questions[1].caption, "Exit");
}

// Unlike the main window's, the texture window's width is not cut to a multiple of 4: 301 stays
// 301. The title is built from the texture's path and the window's size, so a resize alone has to
// renew it.
TEST_F(MainLoop, TextureWindowResizeRetitlesIt) {
    editor.texturePath = "/tex/Truck.pcx";
    OnResize(shell, TEXTURE_WINDOW, 301, 203);
    EXPECT_EQ(editor.settings.texClientWidth, 301);
    EXPECT_EQ(editor.settings.texClientHeight, 203);
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], "/tex/Truck.pcx (301X203)");
    EXPECT_EQ(platform.scrollBars, ScrollBarState{});  // nothing to scroll without a texture view
}

// The settings keep logical sizes, while the images presented are in device pixels. The main
// window's width is cut to a multiple of 4 separately for each: 643 at ratio 2 gives 1286 device
// pixels, cut to 1284, and not twice the logical 640. Likewise 500 at 1.5 gives 750, cut to 748.
// Heights and the texture window are only scaled.
TEST_F(MainLoop, OnAScaledScreenTheTargetsHaveDevicePixelsAndTheSettingsLogicalOnes) {
    const struct {
        int window, width, height;
        double ratio;
        int settingsWidth, targetWidth, targetHeight;
    } cases[] = {
        {MAIN_WINDOW, 643, 200, 2.0, 640, 1284, 400},
        {MAIN_WINDOW, 643, 200, 1.0, 640, 640, 200},
        {MAIN_WINDOW, 500, 300, 1.5, 500, 748, 450},
        {TEXTURE_WINDOW, 301, 203, 2.0, 301, 602, 406},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " at " << c.ratio);
        OnResize(shell, c.window, c.width, c.height, c.ratio);
        ComposeFrame(shell);
        const Settings& settings = editor.settings;
        EXPECT_EQ(c.window == MAIN_WINDOW ? settings.mainClientWidth : settings.texClientWidth, c.settingsWidth);
        EXPECT_EQ(c.window == MAIN_WINDOW ? settings.mainClientHeight : settings.texClientHeight, c.height);
        EXPECT_EQ(platform.presented[c.window].width, c.targetWidth);
        EXPECT_EQ(platform.presented[c.window].height, c.targetHeight);
    }
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], " (301X203)");  // the logical size
}

// The reader is chosen by the file's extension, and a model of another kind goes through an import
// dialog first. A file that can't be opened leaves an empty object with no extension and gives
// exactly one message, yet the window title still names it. The camera, the mode and the cursor
// have their start-up values in every case.
TEST(StartEditor, OpensTheObjectNamedAndTitlesTheWindow) {
    const std::string samples = test::SamplePath("truck.obx");
    test::TempFolder folder;
    test::WriteDae(folder / "tri.dae");
    const struct {
        std::string file;
        uint32_t vertices;
        const char* extension;
        std::vector<std::string> messages;
    } cases[] = {
        {samples, 58, "obx", {}},
        {"/no/such/file.obx", 0, "", {text::CANNOT_OPEN_FILE}},
        {"/no/such/model.3ds", 0, "", {text::CANNOT_OPEN_FILE}},
        {folder / "tri.dae", 3, "dae", {}},  // a model of another tool, through the import dialog
        {"/no/such/model.glb", 0, "", {text::CANNOT_OPEN_FILE}},
    };
    for (const auto& c : cases) {
        test::FakePlatform platform;
        auto editor = std::make_unique<Editor>();
        Shell shell(*editor, platform);
        // One acceptance is queued for every row, though only a model that reaches the import
        // dialog uses it.
        platform.dialogAnswers.push_back([](DialogForm&) { return true; });
        StartEditor(shell, StartupFiles{c.file, "", ""});
        EXPECT_EQ(editor->object.vertexCount, c.vertices) << c.file;
        EXPECT_EQ(editor->objectExt, c.extension);
        EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(c.file));
        std::vector<std::string> shown;
        for (const auto& message : platform.messages) shown.push_back(message.first);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(editor->camera.cameraAov, 100.0f);
        EXPECT_EQ(editor->interactionMode, MODE_SELECT);
        EXPECT_EQ(platform.cursor, MODE_SELECT);
    }
}

// The expected camera is worked out with the same functions instead of fixed numbers: the start-up
// camera is turned to the three-quarter angles, then FrameAll fits it to what was loaded, at the
// main window's size. A vehicle alone is enough to be framed; with nothing opened, the start-up
// camera has to stay as it was.
TEST(StartEditor, WhatItOpensIsSeenThreeQuartersFromAboveAndFramed) {
    const struct {
        StartupFiles files;
        bool framed;
    } cases[] = {
        {{test::SamplePath("truck.obx"), "", ""}, true},
        {{"", "", test::SamplePath("truck.vhx")}, true},  // the atoms alone
        {{}, false},                                      // nothing: the start-up camera
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.objectPath + c.files.vehiclePath);
        test::FakePlatform platform;
        auto editor = std::make_unique<Editor>();
        Shell shell(*editor, platform);
        StartEditor(shell, c.files);
        const Camera& camera = editor->camera;
        Camera expected;
        StartupCamera(expected);
        if (c.framed) {
            expected.cameraYaw = THREE_QUARTER_YAW;
            expected.cameraPitch = THREE_QUARTER_PITCH;
            // The assertion makes sure there was something to frame. Otherwise the comparison
            // below could pass with two cameras that had both been left unframed.
            ASSERT_EQ(FrameAll(expected, editor->object, editor->vehicle, editor->settings.mainClientWidth,
                               editor->settings.mainClientHeight),
                      FrameResult::FRAMED);
        }
        EXPECT_FLOAT_EQ(camera.cameraYaw, expected.cameraYaw);
        EXPECT_FLOAT_EQ(camera.cameraPitch, expected.cameraPitch);
        EXPECT_EQ(camera.cameraAov, 100.0f);
        EXPECT_EQ(camera.cameraDistance, expected.cameraDistance);
        EXPECT_EQ(camera.cameraTarget, expected.cameraTarget);
    }
}

// Checks that the three files fit together as well as load: the bindings have to reproduce the
// positions of the object's vertices from the vehicle's atoms, and the links have to reach all of
// those atoms.
TEST(StartEditor, OpensTheSampleCarWholeWithItsBindingsAndLinks) {
    test::FakePlatform platform;
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    StartEditor(shell, ClassifyStartupArguments(std::vector<std::string>{
                           test::SamplePath("car.geo"), test::SamplePath("car.pcx"), test::SamplePath("car.vhx")}));
    EXPECT_TRUE(platform.messages.empty());
    const ObjectRecord& object = editor->object;
    const VehicleRecord& vehicle = editor->vehicle;
    EXPECT_GE(object.stats.triangleCount, 400);
    EXPECT_EQ(editor->texture.width, 256);
    EXPECT_EQ(editor->texture.height, 256);
    EXPECT_GT(vehicle.dirtTriangleCount, 0);
    // Every vertex follows the vehicle, through a face that has a frame.
    std::vector<int> bound(object.vertexCount, 0);
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        const RelativeVertex& r = object.relativeVertices[size_t(i)];
        // These two checks stop the test before a bad index is used: the three atoms build the
        // frame below, and the vertex number indexes both bound and the object's vertices. The
        // cast to unsigned turns a negative number into a huge one, so it fails as well.
        ASSERT_TRUE(NamesAtoms(vehicle, r.a, r.b, r.c));
        ASSERT_LT(uint32_t(r.vertex), object.vertexCount);
        ++bound[size_t(r.vertex)];
        // The frame is built from three atoms, and r1, r2 and r3 are the vertex's coordinates in
        // it. Placing them has to give back the stored vertex to within one whole unit on each
        // axis, which leaves room for fixed-point rounding.
        const Vec3Fix placed = PlaceRelative(MakeBindingFrame(vehicle, r.a, r.b, r.c), {r.r1, r.r2, r.r3});
        const Vertex& v = object.vertices[size_t(r.vertex)];
        EXPECT_NEAR(placed.x, v.x, FIXED_ONE);
        EXPECT_NEAR(placed.y, v.y, FIXED_ONE);
        EXPECT_NEAR(placed.z, v.z, FIXED_ONE);
    }
    // Exactly one binding for each vertex: a missing one would count 0 and a duplicate 2, and
    // either makes the number of ones too small.
    EXPECT_EQ(std::count(bound.begin(), bound.end(), 1), int(object.vertexCount));
    // Every atom is linked; rods and springs both.
    std::vector<int> links(size_t(vehicle.atomCount), 0);
    int rigid = 0, springs = 0;
    for (int i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[size_t(i)];
        ++links[size_t(link.atomA)];
        ++links[size_t(link.atomB)];
        // The two tests return truth values, which add as 0 or 1.
        rigid += IsRigidLink(link);
        springs += IsSpringLink(link);
        EXPECT_LE(link.min, link.length);
        EXPECT_GE(link.max, link.length);
    }
    // Both ends of a link were counted, so a zero here would be an atom that no link holds.
    EXPECT_EQ(std::count(links.begin(), links.end(), 0), 0);
    EXPECT_GT(rigid, 0);
    EXPECT_GT(springs, 0);
}

// The paths are given as vehicle, texture, object, which is not the order of StartupFiles, so
// ClassifyStartupArguments has to sort them by kind.
TEST(StartEditor, OpensTheTextureAndTheVehicleNamed) {
    test::FakePlatform platform;
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    const std::string texture = test::SamplePath("truck.pcx");
    StartEditor(shell, ClassifyStartupArguments(std::vector<std::string>{
                           test::SamplePath("truck.vhx"), texture, test::SamplePath("truck.obx")}));
    EXPECT_EQ(editor->object.vertexCount, 58u);
    EXPECT_EQ(editor->texture.width, 256);
    EXPECT_EQ(editor->textureView.viewBottom, 256 * FIXED_ONE);
    EXPECT_GT(editor->vehicle.atomCount, 0);
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], texture + " (256X256)");
    // A texture read straight from a .pcx leaves textureExt empty, whereas an image converted on
    // opening sets it to "pcx".
    EXPECT_TRUE(editor->textureExt.empty());
    EXPECT_TRUE(platform.messages.empty());
}

// Named at the start, or offered by the model named, an image goes through
// the palette dialog and stays an unsaved texture of its own name with .pcx.
TEST(StartEditor, AnImageBecomesAnUnsavedTexture) {
    test::TempFolder dir;
    test::WriteBytes(dir / "photo.png", test::EncodeImage(test::KnownImage(6, 4), ImageFileKind::PNG));
    std::filesystem::copy_file(dir / "photo.png", dir / "skin.png");
    // The second case names only the model. The image skin.png beside it is offered from there, so
    // the texture is named after the image and not after the model.
    test::WriteGltf(dir / "car.gltf");
    const struct {
        std::string file, texture;
        int dialogs;
    } cases[] = {
        {dir / "photo.png", dir / "photo.pcx", 1},
        {dir / "car.gltf", dir / "skin.pcx", 2},  // the import dialog, then the palette's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::FakePlatform platform;
        auto editor = std::make_unique<Editor>();
        Shell shell(*editor, platform);
        for (int i = 0; i < c.dialogs; ++i) platform.dialogAnswers.push_back([](DialogForm&) { return true; });
        // A yes is queued for any question asked on the way. The test counts the dialogs but not
        // the questions, so a row may leave it unused.
        platform.answers.push_back(true);
        StartEditor(shell, ClassifyStartupArguments(std::vector{c.file}));
        EXPECT_EQ(platform.dialogsRun.size(), size_t(c.dialogs));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(editor->texture.width, 6);
        EXPECT_EQ(editor->texturePath, c.texture);
        EXPECT_EQ(editor->textureExt, "pcx");
        EXPECT_TRUE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
        // The size in the title is the window's 256 by 256, not the image's 6 by 4, and the star
        // marks unsaved changes.
        EXPECT_EQ(platform.titles[TEXTURE_WINDOW], c.texture + " (256X256) *");
    }
}

// Only the first three files are named to StartEditor. The .crk and .atf files share the vehicle's
// base name and have to be watched too. The samples are copied to a temporary folder because the
// test goes on to alter them.
TEST(StartEditor, FilesNamedAreWatchedForChangesByOtherPrograms) {
    test::TempFolder dir;
    std::vector<std::string> files;
    for (const char* name : {"truck.obx", "truck.pcx", "truck.vhx", "truck.crk", "truck.atf"}) {
        files.push_back(dir / name);
        std::filesystem::copy_file(test::SamplePath(name), files.back());
    }
    test::FakePlatform platform;
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    StartEditor(shell, StartupFiles{files[0], files[1], files[2]});
    // A file that had failed to open would make the checks below meaningless, so a message ends
    // the test here.
    ASSERT_TRUE(platform.messages.empty());
    for (const std::string& file : files) {
        test::ChangeAsAnotherProgram(file, test::OtherProgram::APPENDS);
        EXPECT_TRUE(shell.seenFiles.ChangedSinceSeen(file)) << file;
    }
}

// The object is written in the GEO format under an extension that names no format. It has to load
// all the same, and the missing vehicle must cost only a message, leaving the object in place. An
// unreadable vehicle reports CANNOT_LOAD_FILE, where a missing object reports CANNOT_OPEN_FILE.
TEST(StartEditor, ReadsAnUnknownExtensionAsGeoAndReportsAVehicleItCannotRead) {
    test::TempFolder dir;
    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i * FIXED_ONE, 0, 0);
    test::AddTriangle(*object, 0, 1, 2);
    ASSERT_TRUE(WriteFileAtomically(dir / "car.dat", EncodeGeo(*object)));

    test::FakePlatform platform;
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    StartEditor(shell, StartupFiles{dir / "car.dat", "", dir / "missing.vhd"});
    EXPECT_EQ(editor->object.vertexCount, 3u);
    EXPECT_EQ(editor->objectExt, "geo");  // Save Object writes what was read
    EXPECT_EQ(editor->vehicle.atomCount, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, text::CANNOT_LOAD_FILE);
}

}  // namespace
}  // namespace gv
