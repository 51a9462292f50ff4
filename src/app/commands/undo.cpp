/*
 * Installs the Undo and Redo commands, which hand the shell on to UndoChange and RedoChange.
 */
#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"

namespace gv {

void InstallUndoCommands(Shell& shell) {
    SetCommand(shell, CMD_UNDO, [](Shell& s, int) { UndoChange(s); });
    SetCommand(shell, CMD_REDO, [](Shell& s, int) { RedoChange(s); });
}

}  // namespace gv
