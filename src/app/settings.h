#pragma once
#include <string>
#include <vector>

#include "app/key_bindings.h"
#include "app/settings_store.h"
#include "view/view_settings.h"

namespace gv {

inline constexpr size_t MAX_PATH_TEXT = 299;  // a 300-byte buffer with its terminator
inline constexpr int MIN_WINDOW_SIZE = 16;
inline constexpr int MAX_WINDOW_SIZE = 16384;
inline constexpr size_t RECENT_FILE_COUNT = 8;

// What the editor remembers between runs; the defaults are a first run's.
struct Settings {
    std::string objectDir;   // "ObjPath": start of the object and vehicle file dialogs
    std::string textureDir;  // "MatPath": start of the texture file dialog
    ViewSettings view;
    int32_t mainClientWidth = 320;
    int32_t mainClientHeight = 256;
    int32_t texClientWidth = 256;
    int32_t texClientHeight = 256;
    // "Recent1" to "Recent8": full paths of the files last opened or saved,
    // the most recent first.
    std::vector<std::string> recentFiles;
    // The import dialog's last choices: "Import_Scale" and "Import_Fit" in
    // thousandths (fit 0: off), "Import_Up" 0 for Y up, 1 for Z up.
    int32_t importScaleMilli = 1000;
    int32_t importUp = 0;
    int32_t importFitMilli = 0;
    KeyBindings keys;  // the commands whose keys the user changed
};

// Reads every value present in the store, in the order of the table; a value
// out of its range is replaced by its default. False, changing nothing, when
// the store has no key yet (the first run).
bool LoadSettings(const SettingsStore& store, Settings& settings);

// Writes every value in the same order and flushes; false when that failed.
bool SaveSettings(SettingsStore& store, const Settings& settings);

// True when saving either would write the same values.
bool SameStoredSettings(const Settings& a, const Settings& b);

}  // namespace gv
