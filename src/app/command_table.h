#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gv {

inline constexpr uint8_t MOD_SHIFT = 1;
inline constexpr uint8_t MOD_CTRL = 2;
inline constexpr uint8_t MOD_ALT = 4;

// A key with exactly these modifiers; key 0 is no key.
struct KeyStroke {
    uint8_t key = 0;  // virtual-key code
    uint8_t modifiers = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// One row of the menu bar, in menu order: an item, or a separator (id 0).
// `menu` is the place: the top-level title and any submenu title joined by
// '>' ("&Edit>Create"); a submenu appears where its first row stands. A row
// with an empty place is reached by its keys only.
struct CommandRow {
    int id = 0;
    const char* menu = "";
    const char* text = "";  // with its & mnemonic
    KeyStroke keys[2] = {};
    bool checkable = false;
    bool enabled = true;  // false: greyed in every build
};

std::span<const CommandRow> CommandTable();

// The row of a command identifier; nothing for a separator or an unknown id.
const CommandRow* FindCommand(int id);

// The command a key stroke runs, if any.
std::optional<int> CommandForKey(KeyStroke stroke);

// The menu place of a submenu's parent ("&Edit" for "&Edit>Create") and its
// last title ("Create").
std::string ParentPlace(const std::string& place);
std::string LastTitle(const std::string& place);

}  // namespace gv
