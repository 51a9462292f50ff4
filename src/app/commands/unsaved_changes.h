#pragma once
#include <string>

#include "app/document_regions.h"

namespace gv {

struct Shell;

// Before a document is thrown away: while it has unsaved changes, asks
// "Save changes to <file name>?". Save runs the document's save as its menu
// command does (Save As where it has no file yet). False when the user
// cancelled or the save did not happen; the caller then changes nothing.
bool MayDiscard(Shell& shell, DocumentKind document, int window);

// A file as the questions name it: without its folder; "Untitled" for none.
std::string FileNameOf(const std::string& path);

// The object, the texture and the vehicle in turn, for Exit and the close box.
bool MayDiscardAll(Shell& shell, int window);

// True when any document has unsaved changes.
bool AnyUnsavedChanges(const Shell& shell);

}  // namespace gv
