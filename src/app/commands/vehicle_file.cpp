#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/commands/file_changes.h"
#include "app/commands/file_dialogs.h"
#include "app/commands/recent_files.h"
#include "app/commands/unsaved_changes.h"
#include "app/shell.h"
#include "formats/file_names.h"
#include "vehicle/vehicle_files.h"

namespace gv {

namespace {

// The vehicle shares the object dialog and its file name, so a later Save
// Object goes by the vehicle's extension (and declines it).
void OpenVehicleFile(Shell& shell, int window) {
    if (!MayDiscard(shell, VEHICLE_DOCUMENT, window)) return;
    Editor& editor = shell.editor;
    const ObjectFileName previous(editor);
    if (!ChooseObjectFile(shell, FileDialogKind::Open, "Open Vehicle", OBJECT_FILTER_VHX)) return;
    // Each reader replaces the whole vehicle, and only when the file is good.
    const VehicleFileResult result = OpenVehicle(editor.objectPath, editor.vehicle, shell.messages);
    if (result != VehicleFileResult::LOADED) {
        previous.Restore(editor);
        return;
    }
    editor.vehiclePath = editor.objectPath;
    DocumentReplaced(shell, VEHICLE_DOCUMENT);
    NoteFiles(shell, VehicleFilesOf(editor.objectPath));
    NoteRecentFile(shell, editor.objectPath);
}

// The files a save under the name replaces; none where no save is written,
// so that an unsupported name is told as that and nothing is asked first.
std::vector<std::string> FilesSavedAs(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension != "vhd" && extension != "vhx") return {};
    return VehicleFilesOf(path);
}

void SaveVehicleFileAs(Shell& shell, int window) {
    Editor& editor = shell.editor;
    const ObjectFileName previous(editor);
    if (!ChooseObjectFile(shell, FileDialogKind::Save, "Save Vehicle As", OBJECT_FILTER_VHX)) return;
    if (!MayOverwrite(shell, window, FilesSavedAs(editor.objectPath)) ||
        !SaveVehicleAs(editor.objectPath, editor.vehicle, shell.messages)) {
        previous.Restore(editor);
        return;
    }
    editor.vehiclePath = editor.objectPath;
    DocumentSaved(shell, VEHICLE_DOCUMENT);
    NoteFiles(shell, VehicleFilesOf(editor.objectPath));
    NoteRecentFile(shell, editor.objectPath);
}

void NewVehicleDocument(Shell& shell, int window) {
    if (!MayDiscard(shell, VEHICLE_DOCUMENT, window)) return;
    NewVehicle(shell.editor.vehicle);
    DocumentReplaced(shell, VEHICLE_DOCUMENT);
}

}  // namespace

void InstallVehicleFileCommands(Shell& shell) {
    SetCommand(shell, CMD_NEW_VEHICLE, NewVehicleDocument);
    SetCommand(shell, CMD_OPEN_VEHICLE, OpenVehicleFile);
    SetCommand(shell, CMD_SAVE_VEHICLE_AS, SaveVehicleFileAs);
}

}  // namespace gv
