#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/commands/file_dialogs.h"
#include "app/commands/recent_files.h"
#include "app/shell.h"
#include "model/message_texts.h"
#include "vehicle/vehicle_files.h"

namespace gv {

namespace {

// The vehicle shares the object dialog and its file name, so a later Save
// Object goes by the vehicle's extension (and declines it).
void OpenVehicleFile(Shell& shell) {
    Editor& editor = shell.editor;
    const ObjectFileName previous(editor);
    if (!ChooseObjectFile(shell, FileDialogKind::Open, "Open Vehicle", OBJECT_FILTER_VHX)) return;
    // Each reader replaces the whole vehicle, and only when the file is good.
    const VehicleFileResult result = OpenVehicle(editor.objectPath, editor.vehicle, shell.messages);
    if (result == VehicleFileResult::LOADED) return NoteRecentFile(shell, editor.objectPath);
    if (result == VehicleFileResult::FAILED) shell.messages.ShowMessage(text::CANNOT_LOAD_FILE);
    previous.Restore(editor);
}

void SaveVehicleFileAs(Shell& shell) {
    Editor& editor = shell.editor;
    const ObjectFileName previous(editor);
    if (!ChooseObjectFile(shell, FileDialogKind::Save, "Save Vehicle As", OBJECT_FILTER_VHX)) return;
    if (SaveVehicleAs(editor.objectPath, editor.vehicle, shell.messages)) NoteRecentFile(shell, editor.objectPath);
    else previous.Restore(editor);
}

}  // namespace

void InstallVehicleFileCommands(Shell& shell) {
    SetCommand(shell, CMD_NEW_VEHICLE, [](Shell& s, int) { NewVehicle(s.editor.vehicle); });
    SetCommand(shell, CMD_OPEN_VEHICLE, [](Shell& s, int) { OpenVehicleFile(s); });
    SetCommand(shell, CMD_SAVE_VEHICLE_AS, [](Shell& s, int) { SaveVehicleFileAs(s); });
}

}  // namespace gv
