#include "app/qt/editor_session.h"

#include <QApplication>
#include <QTimer>

#include "app/command_ids.h"
#include "app/first_start.h"
#include "app/qt/qt_settings_store.h"
#include "app/session/main_loop.h"

namespace gv {

namespace {

std::unique_ptr<Editor> LoadedEditor(const SettingsStore& store) {
    auto editor = std::make_unique<Editor>();
    LoadSettings(store, editor->settings);  // a first run keeps the defaults
    return editor;
}

}  // namespace

EditorSession::EditorSession(SettingsStore& store)
    : store(store), editor(LoadedEditor(store)), shell(*editor, platform) {
    StartSavingSettings(shell, store);
    const bool firstStart = !store.Exists();
    if (firstStart) UseFirstStartSizes(editor->settings, platform.AvailableScreen());
    platform.CreateWindows(shell, firstStart);
}

// The dialogs still open refer to the shell, which goes first.
EditorSession::~EditorSession() { platform.CloseDialogs(); }

void EditorSession::Start(std::span<const std::string> files) { StartEditor(shell, ClassifyStartupArguments(files)); }

int EditorSession::Run() {
    RunMainLoop(shell);
    SaveSettings(store, editor->settings);  // a failure is silent; the run is over
    return 0;
}

int RunEditor(char* program, std::span<const std::string> files) {
    // The toolkit sees none of the arguments: a file named like one of its
    // options ("-- -reverse") opens as a file.
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication application(argc, argv);
    // The user's state folder (recovery copies) beside the settings' names.
    QCoreApplication::setOrganizationName("Taldreth");
    QCoreApplication::setApplicationName("Editor");
    QtSettingsStore store;
    EditorSession session(store);
    session.Start(files);
    // A check that an installed copy opens its windows: they are drawn once,
    // then the editor exits as File > Exit does.
    if (qEnvironmentVariableIsSet("GVEDIT_EXIT_AFTER_START"))
        QTimer::singleShot(0, [&session] { RunCommand(session.shell, CMD_EXIT); });
    return session.Run();
}

}  // namespace gv
