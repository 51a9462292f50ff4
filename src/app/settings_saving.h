#pragma once
#include <chrono>
#include <optional>

#include "app/settings.h"

namespace gv {

struct Shell;

// The settings are written to their store soon after they change, so that a
// crash loses none of them: at most once a second, the last change written
// when its second is up.
struct SettingsSaving {
    SettingsStore* store = nullptr;  // none: nothing is written while the editor runs
    Settings saved;                  // as the store holds them
    std::optional<std::chrono::steady_clock::time_point> lastSave;
};

// From now on the shell's settings are kept in `store`, which holds them as they are.
void StartSavingSettings(Shell& shell, SettingsStore& store);

// Writes the settings when they differ from the store's and their time has come.
void KeepSettingsSaved(Shell& shell);

// When KeepSettingsSaved will next have something to write; nothing when the
// store holds the settings as they are.
std::optional<std::chrono::steady_clock::time_point> SettingsSaveDue(Shell& shell);

}  // namespace gv
