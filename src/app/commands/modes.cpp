#include "app/command_ids.h"
#include "app/commands/check_marks.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr int KEEP = -1;

// What a mode command sets; KEEP leaves the value as it is.
struct ModeCommand {
    int id;
    int mode;
    int variant;
    int step;
};

constexpr ModeCommand MODE_COMMANDS[] = {
    {CMD_MODE_SELECT, MODE_SELECT, KEEP, KEEP},
    {CMD_MODE_MOVE_TEXTURE, MODE_MOVE_TEXTURE, KEEP, KEEP},
    {CMD_MODE_ZOOM_TEXTURE, MODE_ZOOM_TEXTURE, KEEP, KEEP},
    {CMD_MODE_ROTATE_TEXTURE, MODE_ROTATE_TEXTURE, KEEP, KEEP},
    {CMD_MODE_SELECT_3D, MODE_SELECT_3D, KEEP, KEEP},
    {CMD_MODE_PAINT, MODE_PAINT, KEEP, KEEP},
    {CMD_CREATE_SPRITE, MODE_CREATE, 1, 0},
    {CMD_CREATE_LINE, MODE_CREATE, 2, 0},
    {CMD_CREATE_FACE, MODE_CREATE, 3, 0},
    {CMD_MODE_FLATTEN, MODE_FLATTEN, KEEP, KEEP},
    {CMD_VEHICLE_VERTICES, MODE_VEHICLE, 1, 0},
    // The links tool starts waiting for Insert before it joins two atoms.
    {CMD_VEHICLE_LINKS, MODE_VEHICLE, 2, 2},
    {CMD_VEHICLE_FACES, MODE_VEHICLE, 3, 0},
    {CMD_OBJECT_WELD, MODE_OBJECT, 1, 0},
    {CMD_OBJECT_BREAK_EDGE, MODE_OBJECT, 2, 0},
    {CMD_OBJECT_TURN_EDGE, MODE_OBJECT, 3, 0},
    {CMD_OBJECT_HARD_EDGE, MODE_OBJECT, 4, 0},
    {CMD_MODE_SHADOW, MODE_SHADOW, KEEP, KEEP},
};

// Clearing the marks of the old state and setting those of the new one
// moves the radio-style marks.
void SetMode(Shell& shell, const ModeCommand& command) {
    Editor& editor = shell.editor;
    UpdateCheckMarks(shell, false);
    editor.interactionMode = command.mode;
    if (command.variant != KEEP) editor.toolVariant = command.variant;
    if (command.step != KEEP) editor.toolStep = command.step;
    UpdateCheckMarks(shell, true);
    shell.platform.SetCursor(editor.interactionMode);
}

}  // namespace

void InstallModeCommands(Shell& shell) {
    for (const ModeCommand& command : MODE_COMMANDS)
        SetCommand(shell, command.id, [&command](Shell& s, int) { SetMode(s, command); });
}

}  // namespace gv
