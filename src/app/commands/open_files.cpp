/*
 * Opens a list of paths given without a file dialog. OpenFiles reports and drops paths of no known
 * kind, lets ClassifyStartupArguments sort the rest into an object, a texture and a vehicle, and
 * opens those in turn. Apart from images, which go through OpenImageAsTexture, each opener keeps
 * one order: ask about unsaved changes, load, and only then record the path, mark the document as
 * replaced and note the recent file.
 */
#include "app/commands/open_files.h"

#include <vector>

#include "app/change_tracking.h"
#include "app/commands/file_changes.h"
#include "app/commands/image_texture.h"
#include "app/commands/recent_files.h"
#include "app/commands/unsaved_changes.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/window_titles.h"
#include "formats/file_names.h"
#include "formats/object_formats.h"
#include "formats/startup_files.h"
#include "interchange/image_conversion.h"
#include "model/message_texts.h"
#include "texture/texture_document.h"
#include "vehicle/vehicle_files.h"

namespace gv {

namespace {

// Expects an extension in lower case and without its dot, as LowerExtension gives it, because the
// comparisons are exact.
bool IsVehicleOrTexture(const std::string& extension) {
    return extension == "vhx" || extension == "vhd" || extension == "vhc" || extension == "pcx" ||
           extension == "acx" || extension == "bmx" || IsImageExtension(extension);
}

// The extension Save Object then goes by: the file's own when the editor
// reads it, else the format its first bytes name.
std::string ObjectExtensionOf(Shell& shell, const std::string& path) {
    const std::string extension = LowerExtension(path);
    // The extension wins over the contents: one with a loader is taken without looking at the
    // first bytes. An empty result means that neither names an object format, which OpenFiles
    // treats as unknown.
    if (const ObjectFileType* type = shell.objectFiles.Find(extension); type && type->load) return extension;
    if (const NamedObjectFormat* byContent = ObjectFormatBySignature(path)) return byContent->extension;
    return {};
}

void OpenObject(Shell& shell, const std::string& path) {
    Editor& editor = shell.editor;
    const std::string extension = ObjectExtensionOf(shell, path);
    const ObjectFileType* type = shell.objectFiles.Find(extension);
    if (!MayDiscard(shell, OBJECT_DOCUMENT, MAIN_WINDOW)) return;
    // Loading comes before the path and extension are stored, so after a failed load Save Object
    // still goes by the earlier file.
    if (!type->load(path, LoadMode::Open, editor, shell.messages)) return;
    editor.objectPath = path;
    editor.objectExt = extension;
    DocumentReplaced(shell, OBJECT_DOCUMENT);
    SetWindowTitle(shell, MAIN_WINDOW, MainWindowTitle(path));
    NoteFile(shell, path);
    NoteRecentFile(shell, path);
}

// A texture opened this way is saved by Save Texture in the format its name
// says, as after the texture dialog. An image, told by its first bytes,
// becomes an unsaved texture of its own name with .pcx, as Open Texture makes it.
void OpenTextureFile(Shell& shell, const std::string& path) {
    Editor& editor = shell.editor;
    // The contents decide before the name does: an image takes this branch whatever its extension.
    if (ImageFileKindOfFile(path)) {
        if (OpenImageAsTexture(shell, path, MAIN_WINDOW)) NoteRecentFile(shell, path);
        return;
    }
    if (!MayDiscard(shell, TEXTURE_DOCUMENT, MAIN_WINDOW)) return;
    if (!OpenTexture(path, editor.texture, editor.textureView, shell.messages)) return;
    editor.texturePath = path;
    editor.textureExt = LowerExtension(path);
    DocumentReplaced(shell, TEXTURE_DOCUMENT);
    UpdateScrollBars(shell);
    ShowTextureWindowTitle(shell);
    NoteFile(shell, path);
    NoteRecentFile(shell, path);
}

void OpenVehicleFile(Shell& shell, const std::string& path) {
    if (!MayDiscard(shell, VEHICLE_DOCUMENT, MAIN_WINDOW)) return;
    if (OpenVehicle(path, shell.editor.vehicle, shell.messages) != VehicleFileResult::LOADED) return;
    shell.editor.vehiclePath = path;
    DocumentReplaced(shell, VEHICLE_DOCUMENT);
    // A vehicle path can stand for more than one file, so all that VehicleFilesOf names are noted,
    // while Recent Files gets just the path itself.
    NoteFiles(shell, VehicleFilesOf(path));
    NoteRecentFile(shell, path);
}

}  // namespace

void OpenFiles(Shell& shell, std::span<const std::string> paths) {
    std::vector<std::string> known;
    for (const std::string& path : paths) {
        // The test on the name comes first, since ObjectExtensionOf may have to look into the
        // file. Each rejected path shows its own message, so two unknown files show two.
        if (IsVehicleOrTexture(LowerExtension(path)) || !ObjectExtensionOf(shell, path).empty())
            known.push_back(path);
        else
            shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    }
    const StartupFiles files = ClassifyStartupArguments(known);
    // The three are independent: answering Cancel for the object still lets the texture and the
    // vehicle open.
    if (!files.objectPath.empty()) OpenObject(shell, files.objectPath);
    if (!files.texturePath.empty()) OpenTextureFile(shell, files.texturePath);
    if (!files.vehiclePath.empty()) OpenVehicleFile(shell, files.vehiclePath);
    shell.editor.redrawPending = true;
}

}  // namespace gv
