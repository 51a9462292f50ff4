#pragma once
#include <memory>
#include <span>
#include <string>

#include "app/editor.h"
#include "app/qt/qt_platform.h"
#include "app/settings_store.h"
#include "app/shell.h"

namespace gv {

// One run of the editor inside a QApplication: the settings are read before
// the windows are made, written soon after each change and again after the
// main loop.
class EditorSession {
public:
    explicit EditorSession(SettingsStore& store);
    ~EditorSession();
    // Opens the files named on the command line.
    void Start(std::span<const std::string> files);
    // The main loop; saves the settings when it ends.
    int Run();

    SettingsStore& store;
    std::unique_ptr<Editor> editor;
    QtPlatform platform;
    Shell shell;
};

// The editor as started from main(): a QApplication, the user's settings,
// the files named on the command line.
int RunEditor(char* program, std::span<const std::string> files);

}  // namespace gv
