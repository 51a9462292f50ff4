#include "app/key_bindings.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/memory_settings_store.h"
#include "app/settings.h"
#include "app/virtual_keys.h"

namespace gv {
namespace {

constexpr KeyStroke CTRL_Q{'Q', MOD_CTRL};
constexpr KeyStroke CTRL_S{'S', MOD_CTRL};
constexpr KeyStroke CTRL_Z{'Z', MOD_CTRL};
constexpr KeyStroke F2{VK_F2, 0};
constexpr KeyStroke F3{VK_F3, 0};

TEST(KeyBindings, TheTableKeysAreTheDefaults) {
    const KeyBindings none;
    EXPECT_EQ(KeysOf(none, CMD_SAVE_OBJECT), (CommandKeys{CTRL_S, F2}));
    EXPECT_EQ(KeysOf(none, CMD_EXIT), CommandKeys{});
    EXPECT_EQ(CommandForKey(none, CTRL_Q), CMD_PLACE_X_CYLINDER);
    EXPECT_EQ(CommandForKey(none, KeyStroke{'Q', MOD_CTRL | MOD_SHIFT}), std::nullopt);
    EXPECT_EQ(CommandForKey(none, KeyStroke{}), std::nullopt);
}

// A key given to a command leaves whichever command held it, and the holder is
// known before it is given.
TEST(KeyBindings, AGivenKeyLeavesItsHolder) {
    struct Case {
        int id;
        CommandKeys keys;
        int holder;           // of the first key, before
        int other;            // a command that must lose it
        CommandKeys otherAfter;
    };
    const Case cases[] = {
        {CMD_EXIT, {CTRL_Q}, CMD_PLACE_X_CYLINDER, CMD_PLACE_X_CYLINDER, {}},
        {CMD_OPEN_OBJECT, {F2, F3}, CMD_SAVE_OBJECT, CMD_SAVE_OBJECT, {CTRL_S}},
        {CMD_OPEN_OBJECT, CommandKeys{KeyStroke{}, F2}, CMD_SAVE_OBJECT, CMD_SAVE_OBJECT, {CTRL_S}},
        {CMD_UNDO, {CTRL_S, CTRL_Z}, CMD_SAVE_OBJECT, CMD_SAVE_OBJECT, {F2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        KeyBindings bindings;
        const KeyStroke first = c.keys[0].key ? c.keys[0] : c.keys[1];
        EXPECT_EQ(KeyHolder(bindings, first, c.id), c.holder);
        SetKeys(bindings, c.id, c.keys);
        EXPECT_EQ(CommandForKey(bindings, first), c.id);
        EXPECT_EQ(KeysOf(bindings, c.id)[0], first);  // the first key comes first
        EXPECT_EQ(KeysOf(bindings, c.other), c.otherAfter);
        EXPECT_EQ(KeyHolder(bindings, first, c.id), std::nullopt);
    }
}

TEST(KeyBindings, TheWindowsOwnKeysAreKnown) {
    for (const int key : {VK_LEFT, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_ADD, VK_SUBTRACT})
        EXPECT_TRUE(IsWindowKey(KeyStroke{uint8_t(key), MOD_SHIFT})) << key;
    for (const int key : {int('A'), VK_F2, VK_MULTIPLY, VK_OEM_MINUS, VK_DELETE, VK_SPACE})
        EXPECT_FALSE(IsWindowKey(KeyStroke{uint8_t(key), 0})) << key;
}

TEST(KeyBindings, AKeyOfItsOwnCommandIsNoClash) {
    const KeyBindings none;
    EXPECT_EQ(KeyHolder(none, CTRL_Z, CMD_UNDO), std::nullopt);
    EXPECT_EQ(KeyHolder(none, CTRL_Z, CMD_EXIT), CMD_UNDO);
    EXPECT_EQ(KeyHolder(none, KeyStroke{'Z', MOD_ALT}, CMD_EXIT), std::nullopt);
}

// Only what differs from the table is held: a cleared command is, a command
// set back to its keys (by hand or by Reset) is not, and nor is a command
// that lost a key and got it back.
TEST(KeyBindings, OnlyChangedCommandsAreHeld) {
    KeyBindings bindings;
    SetKeys(bindings, CMD_UNDO, {});
    EXPECT_EQ(CommandForKey(bindings, CTRL_Z), std::nullopt);
    EXPECT_EQ(bindings.changed.size(), 1u);

    SetKeys(bindings, CMD_EXIT, {CTRL_Z});
    ResetKeys(bindings, CMD_UNDO);  // takes Ctrl+Z back from Exit
    EXPECT_EQ(CommandForKey(bindings, CTRL_Z), CMD_UNDO);
    EXPECT_TRUE(bindings.changed.empty());

    SetKeys(bindings, CMD_SAVE_OBJECT, {F2, CTRL_S});
    SetKeys(bindings, CMD_PAINT_COLOR, {CTRL_S, CTRL_S});
    EXPECT_EQ(KeysOf(bindings, CMD_PAINT_COLOR), (CommandKeys{CTRL_S}));
    SetKeys(bindings, CMD_SAVE_OBJECT, {CTRL_S, F2});
    ResetKeys(bindings, CMD_PAINT_COLOR);
    EXPECT_TRUE(bindings.changed.empty());
}

TEST(KeyBindings, NamesSayWhereTheCommandIs) {
    EXPECT_EQ(CommandName(*FindCommand(CMD_SAVE_OBJECT)), "File > Save Object");
    EXPECT_EQ(CommandName(*FindCommand(CMD_PLACE_X_CYLINDER)), "Texture > Place > X Cylinder");
    EXPECT_EQ(CommandName(*FindCommand(CMD_REDRAW)), "Redraw");
}

// The settings keep one value per changed command and none for the others, so
// a command reset to the table's keys leaves the store too.
TEST(KeyBindings, StoredWithTheSettings) {
    Settings settings;
    SetKeys(settings.keys, CMD_EXIT, {CTRL_Q, KeyStroke{VK_F3, MOD_ALT | MOD_SHIFT}});
    SetKeys(settings.keys, CMD_UNDO, {});
    MemorySettingsStore store;
    store.values["Keys_40001"] = 5u;  // a stale value of a command now at its defaults
    ASSERT_TRUE(SaveSettings(store, settings));
    EXPECT_EQ(store.values.count("Keys_40001"), 0u);
    EXPECT_EQ(store.values.count("Keys_" + std::to_string(CMD_SAVE_OBJECT)), 0u);
    EXPECT_EQ(std::get<uint32_t>(store.values.at("Keys_" + std::to_string(CMD_UNDO))), 0u);

    Settings loaded;
    ASSERT_TRUE(LoadSettings(store, loaded));
    EXPECT_EQ(loaded.keys, settings.keys);
    EXPECT_EQ(CommandForKey(loaded.keys, CTRL_Q), CMD_EXIT);
    EXPECT_EQ(CommandForKey(loaded.keys, CTRL_Z), std::nullopt);

    ResetKeys(settings.keys, CMD_EXIT);
    EXPECT_FALSE(SameStoredSettings(settings, loaded));
    ASSERT_TRUE(SaveSettings(store, settings));
    EXPECT_EQ(store.values.count("Keys_" + std::to_string(CMD_EXIT)), 0u);
}

// A value that holds no key leaves the command its table keys.
TEST(KeyBindings, AStoredValueThatIsNoKeyIsIgnored) {
    const uint32_t words[] = {
        uint32_t(MOD_CTRL) << 8,                     // a modifier without its key
        'Q' | 0x0800u,                               // a modifier that does not exist
        VK_SHIFT | uint32_t(MOD_CTRL) << 8,          // a modifier as the key
        'Q' | (uint32_t(MOD_ALT) << 8 << 16),        // the second key a modifier alone
    };
    for (const uint32_t word : words) {
        SCOPED_TRACE(word);
        MemorySettingsStore store;
        store.values["Keys_" + std::to_string(CMD_UNDO)] = word;
        Settings settings;
        ASSERT_TRUE(LoadSettings(store, settings));
        EXPECT_TRUE(settings.keys.changed.empty());
        EXPECT_EQ(CommandForKey(settings.keys, CTRL_Z), CMD_UNDO);
    }
}

// A value written by hand that gives a key another command holds takes it
// from that command, so the key runs one command, not two or none.
TEST(KeyBindings, AStoredKeyLeavesItsOtherHolder) {
    MemorySettingsStore store;
    store.values["Keys_" + std::to_string(CMD_EXIT)] = uint32_t('Q' | MOD_CTRL << 8);
    store.values["Keys_" + std::to_string(CMD_UNDO)] = uint32_t(VK_F3);
    store.values["Keys_" + std::to_string(CMD_REDO)] = uint32_t(VK_F3);
    Settings settings;
    ASSERT_TRUE(LoadSettings(store, settings));
    EXPECT_EQ(CommandForKey(settings.keys, CTRL_Q), CMD_EXIT);
    EXPECT_EQ(KeyHolder(settings.keys, CTRL_Q, CMD_EXIT), std::nullopt);
    EXPECT_EQ(KeyHolder(settings.keys, F3, CMD_REDO), std::nullopt);
    EXPECT_EQ(CommandForKey(settings.keys, F3), CMD_REDO);
}

// The dialog's keys apply at once; Cancel or the same keys change nothing.
TEST(KeyBindings, TheDialogsKeysApplyAtOnce) {
    test::FakeEditor fake;
    KeyBindings mine;
    SetKeys(mine, CMD_EXIT, {CTRL_Q});
    fake.platform.shortcutChoice = mine;
    RunCommand(fake.shell, CMD_KEYBOARD_SHORTCUTS);
    EXPECT_EQ(fake.editor->settings.keys, mine);
    ASSERT_EQ(fake.platform.shortcutsSet.size(), 1u);
    EXPECT_EQ(fake.platform.shortcutsSet[0], mine);

    RunCommand(fake.shell, CMD_KEYBOARD_SHORTCUTS);  // the same keys
    fake.platform.shortcutChoice.reset();
    RunCommand(fake.shell, CMD_KEYBOARD_SHORTCUTS);  // Cancel
    EXPECT_EQ(fake.platform.shortcutsShown.size(), 3u);
    EXPECT_EQ(fake.platform.shortcutsShown[2], mine);
    EXPECT_EQ(fake.platform.shortcutsSet.size(), 1u);
    EXPECT_EQ(fake.editor->settings.keys, mine);
}

}  // namespace
}  // namespace gv
