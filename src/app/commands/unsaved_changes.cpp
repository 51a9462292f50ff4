/*
 * Decides whether a document may be thrown away. MayDiscard consults the change tracking, asks the
 * user if needed and, on Save, runs the command that SaveCommand picks. MayDiscardAll and
 * AnyUnsavedChanges go through the three documents in the same order, the first with questions and
 * the second without.
 */
#include "app/commands/unsaved_changes.h"

#include <filesystem>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/shell.h"

namespace gv {

namespace {

std::string DocumentFile(const Editor& editor, DocumentKind document) {
    switch (document) {
        case OBJECT_DOCUMENT: return editor.objectPath;
        case TEXTURE_DOCUMENT: return editor.texturePath;
        case VEHICLE_DOCUMENT: return editor.vehiclePath;
    }
    return {};
}

// The texture is saved without a dialog only once a texture dialog has named its file.
int SaveCommand(const Editor& editor, DocumentKind document) {
    switch (document) {
        case OBJECT_DOCUMENT: return editor.objectPath.empty() ? CMD_SAVE_OBJECT_AS : CMD_SAVE_OBJECT;
        case TEXTURE_DOCUMENT: return editor.textureExt.empty() ? CMD_SAVE_TEXTURE_AS : CMD_SAVE_TEXTURE;
        // The vehicle goes to Save As even when it already has a path.
        case VEHICLE_DOCUMENT: return CMD_SAVE_VEHICLE_AS;
    }
    return 0;
}

}  // namespace

std::string FileNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? "Untitled" : name;
}

bool MayDiscard(Shell& shell, DocumentKind document, int window) {
    if (!HasUnsavedChanges(shell, document)) return true;
    const std::string question = "Save changes to " + FileNameOf(DocumentFile(shell.editor, document)) + "?";
    switch (shell.platform.AskSaveChanges(window, question)) {
        case SaveAnswer::Discard: return true;
        case SaveAnswer::Cancel: return false;
        case SaveAnswer::Save: break;
    }
    RunCommand(shell, SaveCommand(shell.editor, document), window);
    // The change tracking tells how the save went: if the dialog was cancelled or the write
    // failed, the changes are still unsaved and the answer is false.
    return !HasUnsavedChanges(shell, document);
}

bool MayDiscardAll(Shell& shell, int window) {
    // Stops at the first refusal; documents saved before it stay saved.
    for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT})
        if (!MayDiscard(shell, document, window)) return false;
    return true;
}

bool AnyUnsavedChanges(const Shell& shell) {
    for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT})
        if (HasUnsavedChanges(shell, document)) return true;
    return false;
}

}  // namespace gv
