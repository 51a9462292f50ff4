#pragma once
#include <string>

#include "app/document_regions.h"

namespace gv {

struct Editor;
struct Shell;

// The documents of the editor a shell runs.
DocumentRecords LiveDocuments(Shell& shell);

// What a command, a tool gesture or a dialog change did, as one undo step
// named `name`; then the Undo and Redo items and the titles show the new state.
void RecordChange(Shell& shell, const std::string& name);

// False when there was nothing to undo or redo. Changes not yet recorded
// become a step of their own first, so that Undo never loses them.
bool UndoChange(Shell& shell);
bool RedoChange(Shell& shell);

// After a document was opened or created: its history is gone and it has
// no unsaved changes.
void DocumentReplaced(Shell& shell, DocumentKind document);
void DocumentSaved(Shell& shell, DocumentKind document);
bool HasUnsavedChanges(const Shell& shell, DocumentKind document);

// The window titles: what the flows name, with " *" while the window's
// documents have unsaved changes (the object or the vehicle for the main
// window, the texture for the texture window).
void SetWindowTitle(Shell& shell, int window, const std::string& title);
// The texture window's: its file and its client size.
void ShowTextureWindowTitle(Shell& shell);

// The Undo and Redo items' texts and greying, and both titles; the open
// dialogs that show what the documents hold refill themselves.
void ShowHistoryState(Shell& shell);

// What a gesture of the current mode's tool is called: its menu text.
std::string GestureName(const Editor& editor);

// A command's menu text without its & and "...": what its step is called.
std::string CommandName(int id);

}  // namespace gv
