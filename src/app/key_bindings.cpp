/*
 * Keeps the user's keys as differences from the command table: lookups try the map of changes
 * first and fall back to the table's row. A change goes through SetKeys, which tidies the pair,
 * takes its keys from the other commands and then stores it, or drops the entry when it equals the
 * default. Loading replays stored words through the same path in table order, so conflicts in them
 * are settled like a user's edits.
 */
#include "app/key_bindings.h"

#include <algorithm>
#include <iterator>

#include "app/virtual_keys.h"

namespace gv {

namespace {

constexpr int ALL_MODIFIERS = MOD_SHIFT | MOD_CTRL | MOD_ALT;

// An empty stroke is never held; without the test for key 0 it would match every unused slot.
bool Holds(const CommandKeys& keys, KeyStroke stroke) {
    return stroke.key != 0 && (keys[0] == stroke || keys[1] == stroke);
}

// The first key first and no key twice, so equal sets compare equal.
CommandKeys Tidy(CommandKeys keys) {
    if (keys[1] == keys[0]) keys[1] = {};
    if (keys[0].key == 0) std::swap(keys[0], keys[1]);
    return keys;
}

// The comparison is by position, so callers pass tidied keys. An empty pair for a command that has
// defaults stays in the map, since without the entry KeysOf would give the defaults back.
void Store(KeyBindings& bindings, int id, const CommandKeys& keys) {
    if (keys == DefaultKeys(id)) {
        bindings.changed.erase(id);
    } else {
        bindings.changed[id] = keys;
    }
}

void TakeFromOthers(KeyBindings& bindings, int id, const CommandKeys& keys) {
    for (const CommandRow& row : CommandTable()) {
        if (row.id == id) continue;
        CommandKeys held = KeysOf(bindings, row.id);
        bool taken = false;
        for (KeyStroke& key : held) {
            if (!Holds(keys, key)) continue;
            key = {};
            taken = true;
        }
        if (taken) Store(bindings, row.id, Tidy(held));
    }
}

std::string ValueName(int id) { return "Keys_" + std::to_string(id); }

// Key in the low byte, modifiers in the next: key 0x53 with modifiers 2 gives 0x0253.
uint32_t Word(KeyStroke stroke) { return stroke.key | uint32_t(stroke.modifiers) << 8; }

// A key with modifiers that exist, or no key at all; never a modifier alone.
std::optional<KeyStroke> StrokeOf(uint32_t half) {
    const KeyStroke stroke{static_cast<uint8_t>(half & 0xFF), static_cast<uint8_t>(half >> 8)};
    if (stroke.modifiers & ~ALL_MODIFIERS) return std::nullopt;
    // The empty stroke is a valid result, distinct from nullopt, because a command may leave a
    // slot unused.
    if (stroke.key == 0) return stroke.modifiers ? std::nullopt : std::optional(stroke);
    if (stroke.key == VK_SHIFT || stroke.key == VK_CONTROL || stroke.key == VK_MENU) return std::nullopt;
    return stroke;
}

}  // namespace

CommandKeys DefaultKeys(int id) {
    const CommandRow* row = FindCommand(id);
    return row ? CommandKeys{row->keys[0], row->keys[1]} : CommandKeys{};
}

CommandKeys KeysOf(const KeyBindings& bindings, int id) {
    const auto it = bindings.changed.find(id);
    return it != bindings.changed.end() ? it->second : DefaultKeys(id);
}

std::optional<int> CommandForKey(const KeyBindings& bindings, KeyStroke stroke) {
    return KeyHolder(bindings, stroke, 0);
}

std::optional<int> KeyHolder(const KeyBindings& bindings, KeyStroke stroke, int except) {
    for (const CommandRow& row : CommandTable())
        if (row.id != except && Holds(KeysOf(bindings, row.id), stroke)) return row.id;
    return std::nullopt;
}

bool IsWindowKey(KeyStroke stroke) {
    constexpr int KEYS[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_ADD, VK_SUBTRACT};
    return std::find(std::begin(KEYS), std::end(KEYS), stroke.key) != std::end(KEYS);
}

void SetKeys(KeyBindings& bindings, int id, CommandKeys keys) {
    keys = Tidy(keys);
    TakeFromOthers(bindings, id, keys);
    Store(bindings, id, keys);
}

void ResetKeys(KeyBindings& bindings, int id) { SetKeys(bindings, id, DefaultKeys(id)); }

// A menu "&Edit>Create" with the text "&Line" becomes "Edit > Create > Line".
std::string CommandName(const CommandRow& row) {
    // The one row reached by its key alone has no place and no text.
    std::string path = *row.menu ? std::string(row.menu) + ">" + row.text : "Redraw";
    std::string name;
    for (const char c : path) {
        if (c == '&') continue;
        if (c == '>') {
            name += " > ";
        } else {
            name += c;
        }
    }
    return name;
}

void LoadKeyBindings(const SettingsStore& store, KeyBindings& bindings) {
    bindings = {};
    for (const CommandRow& row : CommandTable()) {
        if (row.id == 0) continue;
        const auto word = store.ReadWord(ValueName(row.id));
        if (!word) continue;
        const auto first = StrokeOf(*word & 0xFFFF), second = StrokeOf(*word >> 16);
        // One bad half discards the whole word, while a stored 0 is two empty strokes and leaves
        // the command without keys.
        if (first && second) SetKeys(bindings, row.id, {*first, *second});
    }
}

void SaveKeyBindings(SettingsStore& store, const KeyBindings& bindings) {
    for (const CommandRow& row : CommandTable()) {
        if (row.id == 0) continue;
        const auto it = bindings.changed.find(row.id);
        if (it == bindings.changed.end()) {
            // Otherwise an older value would bring the changed keys back at the next load.
            store.Remove(ValueName(row.id));
        } else {
            // The second key fills the upper half: 0x0253 and 0x0070 give 0x00700253.
            store.WriteWord(ValueName(row.id), Word(it->second[0]) | Word(it->second[1]) << 16);
        }
    }
}

}  // namespace gv
