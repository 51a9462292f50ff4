#include "app/shell.h"

#include "app/change_tracking.h"
#include "app/command_table.h"
#include "app/recovery.h"

namespace gv {

namespace {

bool InRange(int id) { return id >= FIRST_COMMAND && id <= LAST_COMMAND; }

}  // namespace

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
    // What a gesture left unrecorded is its own step, so that a save, say,
    // knows exactly which version it wrote.
    RecordChange(shell, GestureName(shell.editor));
    shell.commands[id - FIRST_COMMAND](shell, window);
    // Undo and Redo move through the history themselves.
    if (id != CMD_UNDO && id != CMD_REDO) RecordChange(shell, CommandName(id));
    KeepRecoveryCopies(shell);
}

void ShowCommandAvailability(Shell& shell) {
    for (const CommandRow& row : CommandTable())
        if (row.id != 0) shell.platform.SetEnabled(row.id, CommandAvailable(shell, row.id));
}

}  // namespace gv
