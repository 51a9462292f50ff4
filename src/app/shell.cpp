#include "app/shell.h"

#include "app/command_table.h"
#include "app/shell_commands.h"

namespace gv {

namespace {

bool InRange(int id) { return id >= FIRST_COMMAND && id <= LAST_COMMAND; }

}  // namespace

Shell::Shell(Editor& editor, Platform& platform)
    : editor(editor), platform(platform), messages(platform, editor.quitRequested),
      objectFiles(DefaultObjectFileTypes()), frame(std::make_unique<ViewFrame>()) {
    InstallFileCommands(*this);
    InstallTextureFileCommands(*this);
    InstallVehicleFileCommands(*this);
    InstallModeCommands(*this);
    InstallEditCommands(*this);
    InstallTextureCommands(*this);
    InstallObjectCommands(*this);
    InstallVehicleCommands(*this);
    InstallSelectCommands(*this);
    InstallViewCommands(*this);
    InstallDialogCommands(*this);
}

void SetCommand(Shell& shell, int id, CommandHandler handler) {
    if (InRange(id)) shell.commands[id - FIRST_COMMAND] = std::move(handler);
}

bool CommandAvailable(const Shell& shell, int id) {
    const CommandRow* row = FindCommand(id);
    return row && row->enabled && shell.commands[id - FIRST_COMMAND] != nullptr;
}

void RunCommand(Shell& shell, int id, int window) {
    if (!InRange(id)) return;
    shell.editor.redrawPending = true;
    // A greyed row's key still arrives here; it only redraws.
    if (!CommandAvailable(shell, id)) return;
    shell.commands[id - FIRST_COMMAND](shell, window);
}

void ShowCommandAvailability(Shell& shell) {
    for (const CommandRow& row : CommandTable())
        if (row.id != 0) shell.platform.SetEnabled(row.id, CommandAvailable(shell, row.id));
}

}  // namespace gv
