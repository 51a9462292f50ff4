#pragma once
#include "formats/startup_files.h"

namespace gv {

struct Shell;

// After the windows exist: the start-up documents (an empty object, a new
// texture, an empty vehicle, then the files named on the command line, each
// read by its extension), the titles, the menu state and the cursor. A file
// that cannot be read leaves its empty document. Then the recovery copies
// that a crashed run left are offered.
void StartEditor(Shell& shell, const StartupFiles& files);

// Draws both views (ComposeFrame of the views) and shows them.
void ComposeFrame(Shell& shell);

// One turn of the main loop without its message pump: the tool and keys of
// the window the mouse stayed in, the recovery copies and settings that are
// due, and a frame when one was requested.
void RunTurn(Shell& shell);

// Turns and pumps until the quit is requested. The pump sleeps until input
// arrives, waking without input only when a recovery copy or the settings
// are due. A normal exit removes the recovery copies.
void RunMainLoop(Shell& shell);

}  // namespace gv
