/*
 * Checks how Settings pass to and from a store of named values, and when the running editor writes
 * them. LoadSettings starts from the values already in the Settings given to it, so a missing
 * entry leaves its field alone, while an entry out of range is replaced. The last test drives the
 * main loop on the fake platform's clock, with StartSavingSettings called before the loop, and
 * follows each change into the store.
 */
#include "app/settings.h"

#include <array>
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/memory_settings_store.h"
#include "app/settings_saving.h"

namespace gv {
namespace {

// An empty store makes LoadSettings return false and leaves the fields at their initial values.
TEST(Settings, FirstRunKeepsTheDefaults) {
    MemorySettingsStore store;
    Settings settings;
    EXPECT_FALSE(LoadSettings(store, settings));
    EXPECT_EQ(settings.mainClientWidth, 320);
    EXPECT_EQ(settings.mainClientHeight, 256);
    EXPECT_EQ(settings.texClientWidth, 256);
    EXPECT_EQ(settings.view.shadeSelected, SHADE_TEXTURED);
    EXPECT_EQ(settings.view.shadeUnselected, SHADE_WIREFRAME);
    EXPECT_EQ(settings.view.vertexMarker, MARKER_DOT);
    // The six flags are added up to check in one step that each of them is 1.
    EXPECT_EQ(settings.view.culling + settings.view.drawNormals + settings.view.drawLinks +
                  settings.view.drawRelVertices + settings.view.drawScrollBars + settings.view.drawAtomFaces,
              6);
    EXPECT_EQ(settings.view.drawGrid, 0);
    EXPECT_EQ(settings.view.colorBackground, 0x808080u);
}

// The values differ from the defaults, so a field that was not written or not read back would show
// up as its default after loading.
TEST(Settings, RoundTripInTableOrder) {
    Settings settings;
    settings.objectDir = "/home/me/Cars/";
    settings.textureDir = "/home/me/Textures/";
    settings.view.colorBackground = 0x102030;
    settings.view.colorRect = 0xABCDEF;
    settings.view.shadeUnselected = SHADE_GOURAUD;
    settings.view.vertexMarker = MARKER_CROSS;
    settings.view.drawGrid = 1;
    settings.view.culling = 0;
    settings.view.drawAtomFaces = 0;
    settings.view.drawBindings = 1;
    settings.mainClientWidth = 500;
    settings.texClientHeight = 700;
    settings.importScaleMilli = 2500;
    settings.importUp = 1;
    settings.importFitMilli = 4000;
    settings.recentFiles = {"/home/me/Cars/truck.obx", "/home/me/Textures/truck.pcx"};

    MemorySettingsStore store;
    ASSERT_TRUE(SaveSettings(store, settings));
    EXPECT_EQ(store.values.size(), 32u);  // drawAtomFaces is not stored; eight recent-file slots are
    // Only two recent files were given, but the unused slots are written as empty strings. Loading
    // drops them again, since the list read back below has just the two paths.
    EXPECT_EQ(std::get<std::string>(store.values.at("Recent3")), "");
    EXPECT_EQ(std::get<uint32_t>(store.values.at("DrawRelVtxs")), 1u);
    EXPECT_EQ(std::get<std::string>(store.values.at("ObjPath")), "/home/me/Cars/");

    Settings loaded;
    ASSERT_TRUE(LoadSettings(store, loaded));
    EXPECT_EQ(loaded.objectDir, settings.objectDir);
    EXPECT_EQ(loaded.textureDir, settings.textureDir);
    EXPECT_EQ(loaded.view.colorBackground, 0x102030u);
    EXPECT_EQ(loaded.view.colorRect, 0xABCDEFu);
    EXPECT_EQ(loaded.view.shadeUnselected, SHADE_GOURAUD);
    EXPECT_EQ(loaded.view.vertexMarker, MARKER_CROSS);
    EXPECT_EQ(loaded.view.drawGrid, 1);
    EXPECT_EQ(loaded.view.drawBindings, 1);
    EXPECT_EQ(loaded.view.culling, 0);
    // It was set to 0 above. The 1 read back is the default of a new Settings, which shows that
    // the flag did not go through the store.
    EXPECT_EQ(loaded.view.drawAtomFaces, 1);
    EXPECT_EQ(loaded.mainClientWidth, 500);
    EXPECT_EQ(loaded.texClientHeight, 700);
    EXPECT_EQ((std::array{loaded.importScaleMilli, loaded.importUp, loaded.importFitMilli}),
              (std::array{2500, 1, 4000}));
    EXPECT_EQ(loaded.recentFiles, settings.recentFiles);
}

// A number outside its field's range gives the default, even when it is only just outside: 16385
// for a width, 2 for a flag, one bit above the 24 of a colour. TexHeight 16 is small but valid and
// is kept. Bad entries do not make the load as a whole fail.
TEST(Settings, NonsenseIsReplacedByTheDefault) {
    MemorySettingsStore store;
    store.values = {{"Width", 0u},           {"Height", 0xFFFFFFF0u}, {"TexWidth", 16385u},
                    {"TexHeight", 16u},      {"ViewSel", 4u},         {"ViewVertices", 0xFFFFFFFFu},
                    {"Culling", 2u},         {"Color_Grid", 0x01000000u},
                    {"DrawGrid", std::string("1")}, {"ObjPath", std::string(400, 'x')},
                    {"MatPath", std::string(300, 'y')}, {"Import_Scale", 0u}, {"Import_Up", 2u},
                    {"Import_Fit", 0xFFFFFFFFu}};
    Settings settings;
    settings.view.drawGrid = 1;  // a value of the wrong type is missing: this stays
    ASSERT_TRUE(LoadSettings(store, settings));
    EXPECT_EQ(settings.mainClientWidth, 320);
    EXPECT_EQ(settings.mainClientHeight, 256);
    EXPECT_EQ(settings.texClientWidth, 256);
    EXPECT_EQ(settings.texClientHeight, 16);
    EXPECT_EQ(settings.view.shadeSelected, SHADE_TEXTURED);
    EXPECT_EQ(settings.view.vertexMarker, MARKER_DOT);
    EXPECT_EQ(settings.view.culling, 1);
    EXPECT_EQ(settings.view.colorGrid, 0u);
    EXPECT_EQ(settings.view.drawGrid, 1);
    // Paths that are too long are shortened to 299 characters instead of dropped. The
    // 300-character path loses just its last one, which fixes the limit exactly.
    EXPECT_EQ(settings.objectDir.size(), 299u);
    EXPECT_EQ(settings.textureDir.size(), 299u);
    EXPECT_EQ((std::array{settings.importScaleMilli, settings.importUp, settings.importFitMilli}),
              (std::array{1000, 0, 0}));
}

// A crash loses no settings: a change is written at once, or, within a
// second of the last write, when that second is up, input or not.
TEST(SettingsSaving, AChangeIsWrittenWithinASecond) {
    using std::chrono::milliseconds;
    test::FakeEditor fake;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
    MemorySettingsStore store;
    StartSavingSettings(shell, store);
    const auto start = platform.now;
    // Reads a stored number by name. Both at and std::get throw if the entry is absent or of
    // another type, so a value not yet written fails the test instead of reading as 0.
    const auto word = [&](const char* name) { return std::get<uint32_t>(store.values.at(name)); };
    // Called when a wait ends with input, at the time set in nextInput. Each step first checks
    // what the previous one should have written, then makes a change and sets the time of the next
    // input.
    platform.onWait = [&] {
        switch (platform.waits) {
            case 1:
                OnResize(shell, MAIN_WINDOW, 501, 300);  // written on this turn
                platform.nextInput = start + milliseconds(10000);
                break;
            case 2:
                EXPECT_EQ(word("Width"), 500u);
                RunCommand(shell, CMD_GRID);  // ten seconds on: written at once
                platform.nextInput = start + milliseconds(10200);
                break;
            case 3:
                EXPECT_EQ(word("DrawGrid"), 1u);
                RunCommand(shell, CMD_GRID);  // within its second: written when that is up
                platform.nextInput = start + milliseconds(60000);
                break;
            default:
                EXPECT_EQ(word("DrawGrid"), 0u);
                // Ends the loop; without it RunMainLoop would not return.
                fake.editor->quitRequested = true;
        }
    };
    RunMainLoop(shell);
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    // One entry for each wait. The resize and the first grid command are written on their own
    // turns, so the following waits have no deadline. The second grid command comes at 10200 ms,
    // only 200 ms after the write at 10000, so the fourth wait ends at 11000 to write it. No input
    // has come then and the callback does not run; the fifth wait lasts until the input at 60000.
    EXPECT_EQ(platform.deadlines, (std::vector<Deadline>{std::nullopt, std::nullopt, std::nullopt,
                                                         start + milliseconds(11000), std::nullopt}));
}

}  // namespace
}  // namespace gv
