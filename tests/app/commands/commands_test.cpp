/*
 * Checks the command table, and what running its commands does to the editor and its windows. The
 * first tests read the table alone: its ids, keys and menu letters. The others share a fixture
 * around a fake editor: they typically send an id through RunCommand, then read the editor's state
 * and what the fake platform recorded, such as checks, greyed items, the cursor and messages.
 * Within one test the state carries over from command to command, so the order of steps counts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/fake_platform.h"
#include "app/memory_settings_store.h"
#include "app/virtual_keys.h"

namespace gv {
namespace {

TEST(CommandTable, IdentifiersAndKeysAreUniqueAndInRange) {
    std::set<int> ids;
    std::vector<KeyStroke> keys;
    int commands = 0;
    for (const CommandRow& row : CommandTable()) {
        // Keys are gathered before rows without an id are skipped, so a key on such a row must be
        // unique too. A key of 0 marks an unused slot; kept, two of these would count as a clash.
        for (const KeyStroke& key : row.keys)
            if (key.key != 0) keys.push_back(key);
        if (row.id == 0) continue;
        ++commands;
        EXPECT_GE(row.id, FIRST_COMMAND);
        EXPECT_LE(row.id, LAST_COMMAND);
        // insert() reports false in second when the id is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    }
    EXPECT_EQ(commands, 167 + 13);  // and our own: eight recent files, Frame All, Keyboard Shortcuts, Drop Test,
                                    // Check Vehicle, Show Bindings
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i] == keys[j]) << int(keys[i].key) << " " << int(keys[i].modifiers);
    // Two keys may lead to one command, but a modifier is part of the match: a stroke that no row
    // lists gives nullopt, so it is left for others to handle.
    EXPECT_EQ(CommandForKey({'S', MOD_CTRL}), CMD_SAVE_OBJECT);
    EXPECT_EQ(CommandForKey({VK_F2, 0}), CMD_SAVE_OBJECT);
    EXPECT_EQ(CommandForKey({'X', MOD_SHIFT}), std::nullopt);  // Shift+X reaches the tools
}

// The mnemonics of each menu, and of the menu bar, as "MENU: LETTER" and the
// items that share it, in menu order.
std::vector<std::string> MnemonicClashes() {
    std::map<std::string, std::vector<std::string>> items;  // by menu place; "" is the menu bar
    // The map sorts its places by name, so this list keeps the order in which they were first met;
    // the expected clashes below rely on it.
    std::vector<std::string> places;
    const auto add = [&](const std::string& place, const std::string& text) {
        // This test must come before items[place], which creates the entry and would make each
        // place look known.
        if (!items.contains(place)) places.push_back(place);
        items[place].push_back(text);
    };
    // Registers a submenu and the menus above it, parents first. "&Select>&Faces" first makes sure
    // of "&Select", then adds the title "&Faces" to it, so a submenu's own letter competes with
    // its neighbours. It is a std::function because the lambda calls itself.
    const std::function<void(const std::string&)> addPlace = [&](const std::string& place) {
        if (items.contains(place)) return;
        const std::string parent = ParentPlace(place);
        if (!parent.empty()) addPlace(parent);
        add(parent, LastTitle(place));
        // Creates an empty entry. Without it, add() would take the place for a new one at its
        // first item and list it twice, and its clashes would be reported twice.
        items[place];
        places.push_back(place);
    };
    for (const CommandRow& row : CommandTable()) {
        if (!*row.menu || row.id == 0) continue;
        addPlace(row.menu);
        add(row.menu, row.text);
    }
    std::vector<std::string> clashes;
    for (const std::string& place : places) {
        std::map<char, std::vector<std::string>> byLetter;
        std::vector<char> letters;
        for (const std::string& text : items[place]) {
            const size_t amp = text.find('&');
            // Skips a text without a mnemonic, and one that ends in '&', where there is no letter
            // to read.
            if (amp == std::string::npos || amp + 1 >= text.size()) continue;
            // Upper case makes "Ve&hicle" and "&Help" meet at H. The cast matters because toupper
            // is undefined for a negative char other than EOF.
            const char letter = char(std::toupper(static_cast<unsigned char>(text[amp + 1])));
            // Letters are also kept in order of first use: under "&Object", R is reported before
            // D, which the sorted map would turn round.
            if (!byLetter.contains(letter)) letters.push_back(letter);
            byLetter[letter].push_back(text);
        }
        for (const char letter : letters) {
            if (byLetter[letter].size() < 2) continue;
            std::string clash = (place.empty() ? "(menu bar)" : place) + ": " + letter;
            for (const std::string& text : byLetter[letter]) clash += " \"" + text + "\"";
            clashes.push_back(clash);
        }
    }
    return clashes;
}

// Two items of one menu with one mnemonic make the key pick the first, then
// the next: only the clashes of the game editor's own texts are kept, none
// of an item of ours (Undo, Redo, Recent Files, Frame All).
TEST(CommandTable, MnemonicsClashOnlyWhereTheOriginalTextsDo) {
    // The whole list is compared, so the test fails for a new clash, for one that has gone and for
    // a change of order.
    EXPECT_EQ(MnemonicClashes(), (std::vector<std::string>{
                                     "(menu bar): H \"Ve&hicle\" \"&Help\"",
                                     "&Object: R \"&Rotate\" \"&Rotate Vertices...\"",
                                     "&Object: D \"&Double Faces\" \"&Duplicate vertices\"",
                                     "Ve&hicle: O \"Re&orient\" \"Convert from &Object\"",
                                     "&Select>&Faces: A \"&All\" \"same &Alpha\"",
                                     "&View: R \"&Rel.vertices\" \"&Reset object\"",
                                 }));
}

class Commands : public ::testing::Test {
protected:
    // Must stay the first member: the references below are bound to its parts, and members are
    // initialised in the order of their declaration.
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(Commands, EveryCommandRequestsARedrawAndOthersAreIgnored) {
    for (const CommandRow& row : CommandTable()) {
        if (row.id == 0) continue;
        // Cleared before each run, as the previous command has set it and would hide one that
        // requests nothing.
        editor.redrawPending = false;
        RunCommand(shell, row.id);
        EXPECT_TRUE(editor.redrawPending) << row.id;
    }
    // Covers the id of rows without a command and the first value beyond each end of the range.
    for (int id : {0, FIRST_COMMAND - 1, LAST_COMMAND + 1}) {
        editor.redrawPending = false;
        RunCommand(shell, id);
        EXPECT_FALSE(editor.redrawPending) << id;
    }
}

TEST_F(Commands, MenuGreysOnlyWhatIsGreyedByDesign) {
    // No command runs before the check, so these are the states the editor starts with. The
    // comparison works both ways: a listed item that is enabled fails, and so does an unlisted one
    // that is greyed.
    const std::set<int> greyed = {
        CMD_STS_HIDE, CMD_STS_UNHIDE, CMD_SELECTED_GOURAUD_TEXTURED, CMD_UNSELECTED_GOURAUD_TEXTURED,
        CMD_UNDO, CMD_REDO,  // nothing to undo or redo yet
    };
    for (const CommandRow& row : CommandTable()) {
        if (row.id != 0) {
            // at() throws for an id that has no entry, so a command whose state was never set
            // fails as well.
            EXPECT_EQ(platform.enabled.at(row.id), !greyed.contains(row.id)) << row.id;
        }
    }
}

TEST_F(Commands, AGreyedCommandNeverRunsEvenWithAHandler) {
    for (int id : {CMD_STS_HIDE, CMD_SELECTED_GOURAUD_TEXTURED}) {
        bool ran = false;
        // Gives the command something to run, so that the test cannot pass merely because no
        // handler was there.
        SetCommand(shell, id, [&](Shell&, int) { ran = true; });
        editor.redrawPending = false;
        RunCommand(shell, id);  // as its accelerator would
        EXPECT_FALSE(ran) << id;
        // Being greyed stops the handler but not the redraw request.
        EXPECT_TRUE(editor.redrawPending) << id;
    }
}

// The state a command could change, as text, to see that nothing else moved.
std::string Snapshot(const Editor& editor) {
    MemorySettingsStore store;
    // Going through the settings store takes in whatever SaveSettings writes, without naming the
    // settings here.
    SaveSettings(store, editor.settings);
    std::string text;
    // A stored value is either text or a number; index 0 is the text.
    for (const auto& [name, value] : store.values)
        text += name + "=" + (value.index() == 0 ? std::get<0>(value) : std::to_string(std::get<1>(value))) + ";";
    const Camera& c = editor.camera;
    for (float f : {c.cameraYaw, c.cameraPitch, c.cameraRoll, c.cameraAov, c.objectAngles[0], c.objectAngles[1],
                    c.objectAngles[2], c.lightAngles[0], c.lightAngles[1]})
        text += std::to_string(f) + ",";
    for (int32_t i : {c.cameraDistance, c.cameraTarget.x, c.cameraTarget.y, c.cameraTarget.z, editor.interactionMode,
                      editor.toolVariant, editor.toolStep, int32_t(editor.object.vertexCount)})
        text += std::to_string(i) + ",";
    return text + editor.objectPath;
}

TEST_F(Commands, KeyNineOnlyRedraws) {
    const std::string before = Snapshot(editor);
    const auto checked = platform.checked;
    editor.redrawPending = false;
    // The dereference relies on '9' without modifiers being bound to a command in the table.
    RunCommand(shell, *CommandForKey({'9', 0}));
    EXPECT_TRUE(editor.redrawPending);
    EXPECT_EQ(Snapshot(editor), before);
    EXPECT_EQ(platform.checked, checked);
    EXPECT_TRUE(platform.messages.empty() && platform.fileRequests.empty());
}

TEST_F(Commands, CameraPresetsSetDistanceAndAngleOfViewWhateverTheyWere) {
    // Starts from values unlike the preset's, so that each one checked below must have been
    // written by the command. The target is the exception: the preset has to leave it alone.
    editor.camera.cameraDistance = 5;
    editor.camera.cameraAov = 77;
    editor.camera.objectAngles[1] = 2;
    editor.camera.cameraTarget = {1, 2, 3};
    RunCommand(shell, CMD_VIEW_UP);
    EXPECT_EQ(editor.camera.cameraDistance, 1000 * FIXED_ONE);
    EXPECT_EQ(editor.camera.cameraAov, 30.0f);
    // Minus a quarter turn in radians: the camera looks along the vertical.
    EXPECT_EQ(editor.camera.cameraPitch, -1.5707964f);
    EXPECT_EQ(editor.camera.cameraYaw, 0.0f);
    EXPECT_EQ(editor.camera.objectAngles[1], 0.0f);
    EXPECT_EQ(editor.camera.cameraTarget, (Vec3Fix{1, 2, 3}));
}

TEST_F(Commands, ModeCommandsSetModeVariantStepAndCursor) {
    const struct {
        int id, mode, variant, step;
    } cases[] = {
        {CMD_CREATE_LINE, MODE_CREATE, 2, 0},    {CMD_MODE_PAINT, MODE_PAINT, 2, 7},
        {CMD_VEHICLE_LINKS, MODE_VEHICLE, 2, 2}, {CMD_VEHICLE_FACES, MODE_VEHICLE, 3, 0},
        {CMD_OBJECT_HARD_EDGE, MODE_OBJECT, 4, 0}, {CMD_MODE_SHADOW, MODE_SHADOW, 4, 7},
    };
    // The cases build on each other. CMD_MODE_PAINT sets no variant and expects the 2 left by
    // CMD_CREATE_LINE; CMD_MODE_SHADOW likewise expects the 4 left by CMD_OBJECT_HARD_EDGE.
    // Reordering the rows changes what is right for these two.
    for (const auto& c : cases) {
        editor.toolStep = 7;  // the modes without variants leave a half-done pick alone
        RunCommand(shell, c.id);
        EXPECT_EQ(editor.interactionMode, c.mode) << c.id;
        EXPECT_EQ(editor.toolVariant, c.variant) << c.id;
        EXPECT_EQ(editor.toolStep, c.step) << c.id;
        // The cursor is recorded as the number of the mode, so one expected value serves both.
        EXPECT_EQ(platform.cursor, c.mode) << c.id;
    }
}

TEST_F(Commands, CheckMarksFollowTheState) {
    EXPECT_TRUE(platform.checked[CMD_MODE_SELECT]);
    EXPECT_TRUE(platform.checked[CMD_SELECTED_TEXTURED]);
    EXPECT_TRUE(platform.checked[CMD_UNSELECTED_WIREFRAME]);
    EXPECT_TRUE(platform.checked[CMD_MARKER_DOT]);
    EXPECT_TRUE(platform.checked[CMD_CULLING] && platform.checked[CMD_SCROLL_BARS] && platform.checked[CMD_ATOM_FACES]);
    EXPECT_FALSE(platform.checked[CMD_GRID]);
    EXPECT_FALSE(platform.checked[CMD_SHOW_BINDINGS]);
    RunCommand(shell, CMD_SHOW_BINDINGS);
    EXPECT_TRUE(platform.checked[CMD_SHOW_BINDINGS]);
    EXPECT_EQ(editor.settings.view.drawBindings, 1);
    RunCommand(shell, CMD_SHOW_BINDINGS);
    EXPECT_FALSE(platform.checked[CMD_SHOW_BINDINGS]);

    // One mode is marked at a time. A mode chosen from a submenu marks its item and the submenu
    // too, and the next mode command must clear both.
    RunCommand(shell, CMD_VEHICLE_LINKS);
    EXPECT_FALSE(platform.checked[CMD_MODE_SELECT]);
    EXPECT_TRUE(platform.submenuChecked["&Edit>&Vehicle"]);
    EXPECT_TRUE(platform.checked[CMD_VEHICLE_LINKS]);
    RunCommand(shell, CMD_OBJECT_WELD);
    EXPECT_FALSE(platform.submenuChecked["&Edit>&Vehicle"]);
    EXPECT_FALSE(platform.checked[CMD_VEHICLE_LINKS]);
    EXPECT_TRUE(platform.submenuChecked["&Edit>&Object"]);
    EXPECT_TRUE(platform.checked[CMD_OBJECT_WELD]);

    // Shades and markers are groups in which a new choice takes the mark from the old one; the
    // shade of the unselected faces is a separate group.
    RunCommand(shell, CMD_SELECTED_FLAT);
    RunCommand(shell, CMD_MARKER_CROSS);
    EXPECT_EQ(editor.settings.view.shadeSelected, SHADE_FLAT);
    EXPECT_FALSE(platform.checked[CMD_SELECTED_TEXTURED]);
    EXPECT_TRUE(platform.checked[CMD_SELECTED_FLAT]);
    EXPECT_FALSE(platform.checked[CMD_MARKER_DOT]);
    EXPECT_TRUE(platform.checked[CMD_MARKER_CROSS]);

    // Culling starts on and the grid off, so one run of each covers both directions of a toggle.
    RunCommand(shell, CMD_CULLING);
    RunCommand(shell, CMD_GRID);
    EXPECT_EQ(editor.settings.view.culling, 0);
    EXPECT_EQ(editor.settings.view.drawGrid, 1);
    EXPECT_FALSE(platform.checked[CMD_CULLING]);
    EXPECT_TRUE(platform.checked[CMD_GRID]);
}

TEST_F(Commands, TogglesTreatAnyNonZeroFlagAsOn) {
    // 5 must become 0 and then 1. Flipping the lowest bit would give 4, and subtracting from 1
    // would give -4.
    editor.settings.view.drawNormals = 5;
    RunCommand(shell, CMD_NORMALS);
    EXPECT_EQ(editor.settings.view.drawNormals, 0);
    RunCommand(shell, CMD_NORMALS);
    EXPECT_EQ(editor.settings.view.drawNormals, 1);
}

TEST_F(Commands, TextureWindowSizes) {
    const struct {
        int command, width, height, wantWidth, wantHeight;
    } cases[] = {
        {CMD_TEXTURE_HALF, 255, 255, 127, 127},
        {CMD_TEXTURE_X2, 300, 200, 600, 400},
        {CMD_TEXTURE_HALF, 20, 40, 16, 20},          // never smaller than the settings accept
        {CMD_TEXTURE_X2, 10000, 16, 16384, 32},      // nor larger
    };
    for (const auto& c : cases) {
        // The commands work from the size last reported by a resize. Each side is then halved or
        // doubled and limited on its own: 255 / 2 gives 127, 20 / 2 = 10 is raised to 16 while 40
        // / 2 = 20 stands, and 10000 * 2 = 20000 is cut to 16384.
        OnResize(shell, TEXTURE_WINDOW, c.width, c.height);
        RunCommand(shell, c.command);
        EXPECT_EQ(editor.settings.texClientWidth, c.wantWidth);
        EXPECT_EQ(editor.settings.texClientHeight, c.wantHeight);
    }
    // The title shows the size left by the last case. No texture is named here, so nothing stands
    // before the space.
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], " (16384X32)");
}

TEST_F(Commands, ViewColoursGoThroughTheChooserInPlatformForm) {
    // The settings hold red in the high byte and the chooser holds it in the low one, so the outer
    // bytes swap on the way in and out: 0x123456 is offered as 0x563412, and the chosen 0x0000FF
    // is stored as 0xFF0000.
    editor.settings.view.colorGrid = 0x123456;
    // One answer for each chooser, in order; nullopt stands for a cancelled one and must leave the
    // setting as it was.
    platform.colorChoices = {0x0000FF, std::nullopt};
    RunCommand(shell, CMD_COLOR_GRID);
    EXPECT_EQ(platform.colorInitials.back(), 0x563412u);
    EXPECT_EQ(editor.settings.view.colorGrid, 0xFF0000u);
    RunCommand(shell, CMD_COLOR_BACKGROUND);  // cancelled
    EXPECT_EQ(editor.settings.view.colorBackground, 0x808080u);
    // The custom colours left in the first chooser are there in the second.
    EXPECT_EQ(platform.customColorsSeen.back()[0], 0x563412u);
}

TEST_F(Commands, FatalErrorShowsTheStopIconAndEndsTheLoop) {
    // An ordinary message must not ask the loop to end; checking this first shows that the request
    // comes from FatalError.
    shell.messages.ShowMessage("note");
    EXPECT_FALSE(editor.quitRequested);
    shell.messages.FatalError("broken");
    EXPECT_TRUE(editor.quitRequested);
    const std::vector<std::pair<std::string, MessageIcon>> expected = {{"note", MessageIcon::None},
                                                                       {"broken", MessageIcon::Error}};
    EXPECT_EQ(platform.messages, expected);
}

}  // namespace
}  // namespace gv
