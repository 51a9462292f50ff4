/*
 * Runs New, Open, Merge, Save and Save As for the object, and Exit. The file dialog puts its
 * choice straight into the editor's objectPath and objectExt, so the handlers that use it first
 * keep the previous name and put it back when the read or write does not go through. The extension
 * then selects an ObjectFileType, whose load and save do the work. Change tracking, the window
 * title and the recent files are updated only after success.
 */
#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/commands/file_changes.h"
#include "app/commands/file_dialogs.h"
#include "app/commands/recent_files.h"
#include "app/commands/unsaved_changes.h"
#include "app/shell.h"
#include "app/window_titles.h"
#include "model/message_texts.h"
#include "model/selection.h"

namespace gv {

namespace {

constexpr const char* SAVE_OBJECT_CAPTION = "Save object";

// Open and Merge share this path; only Open asks about unsaved changes first.
void ReadObject(Shell& shell, LoadMode mode, int window) {
    Editor& editor = shell.editor;
    if (mode == LoadMode::Open && !MayDiscard(shell, OBJECT_DOCUMENT, window)) return;
    const ObjectFileName previous(editor);
    if (!ChooseObjectFile(shell, FileDialogKind::Open, "Open Object", OBJECT_FILTER_GEO)) return;
    const ObjectFileType* type = shell.objectFiles.Find(editor.objectExt);
    // A type may lack a loader, and a merge also needs the type to be mergeable. The load below
    // relies on this test: when readable is false, the || stops before type, which may be null, is
    // dereferenced.
    const bool readable = type && type->load && (mode == LoadMode::Open || type->mergeable);
    if (!readable) shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    if (!readable || !type->load(editor.objectPath, mode, editor, shell.messages)) {
        previous.Restore(editor);
        return;
    }
    if (mode == LoadMode::Open) {
        DocumentReplaced(shell, OBJECT_DOCUMENT);
        SetWindowTitle(shell, MAIN_WINDOW, MainWindowTitle(editor.objectPath));
    }
    NoteFile(shell, editor.objectPath);
    NoteRecentFile(shell, editor.objectPath);
}

void SaveObject(Shell& shell, int window) {
    Editor& editor = shell.editor;
    if (!shell.platform.AskYesNo(window, text::OVERWRITE_FILE, SAVE_OBJECT_CAPTION)) return;
    const ObjectFileType* type = shell.objectFiles.Find(editor.objectExt);
    if (!type || !type->save) {
        shell.messages.ShowMessage(text::FUNCTION_NOT_SUPPORTED);
        return;
    }
    if (!MayOverwrite(shell, window, editor.objectPath) || !type->save(editor.objectPath, editor, shell.messages))
        return;
    // An export does not count as saving the document, so its changes stay marked as unsaved.
    if (type->exports) return;
    DocumentSaved(shell, OBJECT_DOCUMENT);
    NoteFile(shell, editor.objectPath);
    NoteRecentFile(shell, editor.objectPath);
}

void SaveObjectAs(Shell& shell, int window) {
    Editor& editor = shell.editor;
    const ObjectFileName previous(editor);
    const auto choice = ChooseObjectFile(shell, FileDialogKind::Save, "Save Object As", OBJECT_FILTER_GEO);
    if (!choice) return;
    ObjectFileType* type = shell.objectFiles.Find(editor.objectExt);
    const ObjectSave* writer = nullptr;
    // Two writers share the geo extension and the chosen filter decides: with OBJECT_FILTER_GEO
    // the type's own save runs, with another filter the text export.
    if (type) writer = editor.objectExt == "geo" && choice->filterIndex != OBJECT_FILTER_GEO
                           ? &shell.objectFiles.textExport
                           : &type->save;
    // The message is for a missing writer alone; a refused overwrite or a failed write restores
    // the name in the next test without it.
    if (!writer || !*writer) shell.messages.ShowMessage(text::FUNCTION_NOT_SUPPORTED);
    if (!writer || !*writer || !MayOverwrite(shell, window, editor.objectPath) ||
        !(*writer)(editor.objectPath, editor, shell.messages)) {
        previous.Restore(editor);
        return;
    }
    // An export leaves the document as it was: its file, its format, its
    // unsaved changes.
    if (type->exports) {
        previous.Restore(editor);
        return;
    }
    DocumentSaved(shell, OBJECT_DOCUMENT);
    SetWindowTitle(shell, MAIN_WINDOW, MainWindowTitle(editor.objectPath));
    NoteFile(shell, editor.objectPath);
    NoteRecentFile(shell, editor.objectPath);
}

// objectPath and objectExt stay, so a later Save writes the empty object to
// the last file after its question.
void NewObject(Shell& shell, int window) {
    if (!MayDiscard(shell, OBJECT_DOCUMENT, window)) return;
    resetObject(shell.editor.object);
    SelectNone(shell.editor.object, shell.messages);
    DocumentReplaced(shell, OBJECT_DOCUMENT);
    SetWindowTitle(shell, MAIN_WINDOW, NewObjectTitle());
}

}  // namespace

void InstallFileCommands(Shell& shell) {
    SetCommand(shell, CMD_NEW_OBJECT, NewObject);
    SetCommand(shell, CMD_OPEN_OBJECT, [](Shell& s, int window) { ReadObject(s, LoadMode::Open, window); });
    SetCommand(shell, CMD_MERGE_OBJECT, [](Shell& s, int window) { ReadObject(s, LoadMode::Merge, window); });
    SetCommand(shell, CMD_SAVE_OBJECT, SaveObject);
    SetCommand(shell, CMD_SAVE_OBJECT_AS, SaveObjectAs);
    // Exit only sets a flag, and a single cancelled question leaves it unset.
    SetCommand(shell, CMD_EXIT, [](Shell& s, int window) {
        if (MayDiscardAll(s, window)) s.editor.quitRequested = true;
    });
}

}  // namespace gv
