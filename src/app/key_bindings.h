#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/command_table.h"
#include "app/settings_store.h"

namespace gv {

// The two keys a command may have; an unused one is key 0.
using CommandKeys = std::array<KeyStroke, 2>;

// The user's own keys, over the command table's. Only commands whose keys
// differ from the table's are held, so a reset command leaves no trace.
struct KeyBindings {
    std::map<int, CommandKeys> changed;  // by command identifier
    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

CommandKeys DefaultKeys(int id);
CommandKeys KeysOf(const KeyBindings& bindings, int id);

// The command a key stroke runs, if any.
std::optional<int> CommandForKey(const KeyBindings& bindings, KeyStroke stroke);

// The command other than `except` that holds the key; nothing when it is free.
std::optional<int> KeyHolder(const KeyBindings& bindings, KeyStroke stroke, int except);

// A key the windows read for themselves, whatever the modifiers: the arrows,
// Home, End, Page Up and Down, keypad + and -. A command given one takes it
// from them.
bool IsWindowKey(KeyStroke stroke);

// Gives a command these keys (the first one first, a repeat dropped) and takes
// them from any other command that held them.
void SetKeys(KeyBindings& bindings, int id, CommandKeys keys);

// Gives a command the table's keys again, taking them from any other holder.
void ResetKeys(KeyBindings& bindings, int id);

// "File > Save Object": where a command is in the menus, without mnemonics.
std::string CommandName(const CommandRow& row);

// One value per changed command ("Keys_40045"), its two keys in one word; a
// command without a value has the table's keys. A value that is no key is
// ignored; a stored key leaves any other command that holds it (the later one
// in the table wins), so no key ever runs two commands.
void LoadKeyBindings(const SettingsStore& store, KeyBindings& bindings);
void SaveKeyBindings(SettingsStore& store, const KeyBindings& bindings);

}  // namespace gv
