/*
 * Moves the settings between the Settings struct and a key-value store, and compares two sets as
 * they would be stored. One table ties each stored word to its field and its allowed range, and
 * loading, saving and comparing all walk it, so a new row takes part in all three. The folder
 * paths, recent files and key bindings are handled beside the table by each of the functions.
 */
#include "app/settings.h"

#include <functional>
#include <vector>

namespace gv {

namespace {

// One stored word: its name, where it lives, and which values are sound.
struct WordSetting {
    const char* name;
    // Gives a reference into whichever Settings it is handed, so the same row can read, write and
    // compare. It needs a mutable object, which is why const callers work on copies.
    std::function<int32_t&(Settings&)> field;
    // Both ends are inclusive, and 64 bits wide so that signed and unsigned words can be compared
    // without wrapping.
    int64_t low, high;
};

// For members of ViewSettings, whatever their type T. The reference reinterprets the member's
// storage as an int32_t, so a member named in the table must be 32 bits wide.
template <class T>
std::function<int32_t&(Settings&)> Field(T ViewSettings::*member) {
    return [member](Settings& s) -> int32_t& { return reinterpret_cast<int32_t&>(s.view.*member); };
}

std::function<int32_t&(Settings&)> Field(int32_t Settings::*member) {
    return [member](Settings& s) -> int32_t& { return s.*member; };
}

const std::vector<WordSetting>& WordSettings() {
    // Built on the first call and then shared. An upper limit of 0xFFFFFF also marks a row as a
    // colour, which LoadSettings reads as unsigned.
    static const std::vector<WordSetting> table = {
        {"Color_Background", Field(&ViewSettings::colorBackground), 0, 0xFFFFFF},
        {"Color_Grid", Field(&ViewSettings::colorGrid), 0, 0xFFFFFF},
        {"Color_Edge0", Field(&ViewSettings::colorEdge0), 0, 0xFFFFFF},
        {"Color_Edge1", Field(&ViewSettings::colorEdge1), 0, 0xFFFFFF},
        {"Color_Rect", Field(&ViewSettings::colorRect), 0, 0xFFFFFF},
        {"ViewUnSel", Field(&ViewSettings::shadeUnselected), 0, 3},
        {"ViewSel", Field(&ViewSettings::shadeSelected), 0, 3},
        {"ViewVertices", Field(&ViewSettings::vertexMarker), 0, 3},
        {"Culling", Field(&ViewSettings::culling), 0, 1},
        {"DrawGrid", Field(&ViewSettings::drawGrid), 0, 1},
        {"DrawNormals", Field(&ViewSettings::drawNormals), 0, 1},
        {"DrawLinks", Field(&ViewSettings::drawLinks), 0, 1},
        {"DrawRelVtxs", Field(&ViewSettings::drawRelVertices), 0, 1},
        {"DrawBindings", Field(&ViewSettings::drawBindings), 0, 1},
        {"DrawScrollBars", Field(&ViewSettings::drawScrollBars), 0, 1},
        {"Width", Field(&Settings::mainClientWidth), MIN_WINDOW_SIZE, MAX_WINDOW_SIZE},
        {"Height", Field(&Settings::mainClientHeight), MIN_WINDOW_SIZE, MAX_WINDOW_SIZE},
        {"TexWidth", Field(&Settings::texClientWidth), MIN_WINDOW_SIZE, MAX_WINDOW_SIZE},
        {"TexHeight", Field(&Settings::texClientHeight), MIN_WINDOW_SIZE, MAX_WINDOW_SIZE},
        {"Import_Scale", Field(&Settings::importScaleMilli), 1, 1'000'000'000},
        {"Import_Up", Field(&Settings::importUp), 0, 1},
        {"Import_Fit", Field(&Settings::importFitMilli), 0, 1'000'000'000},
    };
    return table;
}

// Cuts to at most MAX_PATH_TEXT bytes. Loading, saving and comparing share it, so they agree on
// what a long path is stored as.
std::string CutPath(std::string path) {
    if (path.size() > MAX_PATH_TEXT) path.resize(MAX_PATH_TEXT);
    return path;
}

// Slots count from 0 but their names from 1: slot 0 is "Recent1", slot 7 "Recent8".
std::string RecentName(size_t i) { return "Recent" + std::to_string(i + 1); }

}  // namespace

bool LoadSettings(const SettingsStore& store, Settings& settings) {
    if (!store.Exists()) return false;
    if (auto dir = store.ReadString("ObjPath")) settings.objectDir = CutPath(*dir);
    if (auto dir = store.ReadString("MatPath")) settings.textureDir = CutPath(*dir);
    Settings defaults;
    for (const WordSetting& setting : WordSettings()) {
        const auto word = store.ReadWord(setting.name);
        // A missing word leaves the field as the caller had it; only a word that is present but
        // out of range falls back to the default.
        if (!word) continue;
        // Colours are unsigned; the rest are read as the signed words they are.
        const int64_t value = setting.high == 0xFFFFFF ? int64_t(*word) : int64_t(int32_t(*word));
        // A stored Width of 8 is below 16 and so becomes the default 320, while 16384 is just
        // accepted. A word of 0xFFFFFFFF for Import_Up reads as -1 and becomes 0.
        const bool sound = value >= setting.low && value <= setting.high;
        setting.field(settings) = sound ? static_cast<int32_t>(value) : setting.field(defaults);
    }
    settings.recentFiles.clear();
    // Empty slots are skipped, so the list closes up in order: paths in slots 1 and 3 alone load
    // as entries 0 and 1.
    for (size_t i = 0; i < RECENT_FILE_COUNT; ++i)
        if (auto path = store.ReadString(RecentName(i)); path && !path->empty()) settings.recentFiles.push_back(*path);
    LoadKeyBindings(store, settings.keys);
    return true;
}

bool SaveSettings(SettingsStore& store, const Settings& settings) {
    store.WriteString("ObjPath", CutPath(settings.objectDir));
    store.WriteString("MatPath", CutPath(settings.textureDir));
    Settings copy = settings;
    for (const WordSetting& setting : WordSettings())
        store.WriteWord(setting.name, static_cast<uint32_t>(setting.field(copy)));
    // Every slot is written, so a file taken off the list leaves the store too.
    for (size_t i = 0; i < RECENT_FILE_COUNT; ++i)
        store.WriteString(RecentName(i), i < settings.recentFiles.size() ? settings.recentFiles[i] : "");
    SaveKeyBindings(store, settings.keys);
    return store.Flush();
}

bool SameStoredSettings(const Settings& a, const Settings& b) {
    // Paths are compared as cut, so two that differ only after byte 299 count as the same and
    // cause no save.
    if (CutPath(a.objectDir) != CutPath(b.objectDir) || CutPath(a.textureDir) != CutPath(b.textureDir) ||
        a.recentFiles != b.recentFiles || a.keys != b.keys)
        return false;
    Settings x = a, y = b;
    for (const WordSetting& setting : WordSettings())
        if (setting.field(x) != setting.field(y)) return false;
    return true;
}

}  // namespace gv
