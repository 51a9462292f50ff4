#include "app/commands/command_groups.h"
#include "app/shell.h"

// The one place that knows every command group: the Shell is made with all
// of them installed.
namespace gv {

Shell::Shell(Editor& editor, Platform& platform)
    : editor(editor), platform(platform), messages(platform, editor.quitRequested),
      objectFiles(DefaultObjectFileTypes()), frame(std::make_unique<ViewFrame>()) {
    InstallFileCommands(*this);
    InstallTextureFileCommands(*this);
    InstallVehicleFileCommands(*this);
    InstallUndoCommands(*this);
    InstallModeCommands(*this);
    InstallEditCommands(*this);
    InstallTextureCommands(*this);
    InstallObjectCommands(*this);
    InstallVehicleCommands(*this);
    InstallSelectCommands(*this);
    InstallViewCommands(*this);
    InstallDialogCommands(*this);
    InstallRecentFileCommands(*this);
    InstallFrameAllCommand(*this);
    InstallModelFileTypes(*this);
}

}  // namespace gv
