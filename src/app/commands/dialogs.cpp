/*
 * Connects dialog commands to the functions that open them, by walking one table of pairs. A new
 * dialog command needs only a new row there.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/dialogs/dialogs.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr std::pair<int, void (*)(Shell&)> DIALOG_COMMANDS[] = {
    {CMD_SET_ALPHA, OpenSetAlpha},
    {CMD_MOVE_VERTICES, OpenOffset},
    {CMD_RESIZE_VERTICES, OpenResizeObject},
    {CMD_ROTATE_VERTICES, OpenRotateObject},
    {CMD_ADD_VERTEX, OpenAddVertex},
    {CMD_LOD_REDUCTION, OpenLodReduction},
    {CMD_VERTEX_PROPERTIES, OpenVertexProperties},
    {CMD_FACE_PROPERTIES, OpenFaceProperties},
    {CMD_OBJECT_PROPERTIES, OpenObjectProperties},
    {CMD_ATOM_PROPERTIES, OpenAtomProperties},
    {CMD_LINK_PROPERTIES, OpenLinkProperties},
    {CMD_RESIZE_VEHICLE, OpenResizeVehicle},
    {CMD_CHECK_VEHICLE, OpenVehicleCheck},
    {CMD_TOOLS, OpenToolbox},
    {CMD_OPTIONS, OpenOptions},
    {CMD_ABOUT, OpenAbout},
    {CMD_KEYBOARD_SHORTCUTS, OpenKeyboardShortcuts},
    {CMD_DROP_TEST, OpenDropTest},
};

}  // namespace

void InstallDialogCommands(Shell& shell) {
    // Both the loop variable and the capture are references, so each handler refers to the table's
    // own row, which has static storage and outlives the loop. Looping by value would leave the
    // handlers with dangling references.
    for (const auto& command : DIALOG_COMMANDS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s); });
}

}  // namespace gv
