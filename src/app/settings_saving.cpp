/*
 * Writes changed settings to their store while the editor runs, at most once per interval.
 * StartSavingSettings must come first; until then there is no store and nothing is ever due.
 */
#include "app/settings_saving.h"

#include "app/shell.h"

namespace gv {

namespace {

constexpr std::chrono::seconds SAVE_INTERVAL{1};

bool Pending(const Shell& shell) {
    const SettingsSaving& saving = shell.settingsSaving;
    return saving.store && !SameStoredSettings(shell.editor.settings, saving.saved);
}

}  // namespace

void StartSavingSettings(Shell& shell, SettingsStore& store) {
    // Only the store's address is kept, so the store must outlive its use here.
    shell.settingsSaving = {&store, shell.editor.settings, std::nullopt};
}

void KeepSettingsSaved(Shell& shell) {
    // Taken before `now`: a first save is due at the clock's reading, which must not be later than
    // `now`.
    const auto due = SettingsSaveDue(shell);
    const auto now = shell.platform.Now();
    if (!due || *due > now) return;
    SettingsSaving& saving = shell.settingsSaving;
    // A store that cannot be written is tried again at the next change, as at exit silently.
    SaveSettings(*saving.store, shell.editor.settings);
    saving.saved = shell.editor.settings;
    saving.lastSave = now;
}

std::optional<std::chrono::steady_clock::time_point> SettingsSaveDue(Shell& shell) {
    if (!Pending(shell)) return std::nullopt;
    const auto& last = shell.settingsSaving.lastSave;
    // After a save at 10.0 s, a change at 10.3 waits until 11.0; one at 15.0 is due at once.
    return last ? *last + SAVE_INTERVAL : shell.platform.Now();
}

}  // namespace gv
