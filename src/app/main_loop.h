#pragma once
#include <span>
#include <string>

namespace gv {

struct Shell;

// The files named on the command line, by kind.
struct StartFiles {
    std::string object, texture, vehicle;
};

// Sorts plain arguments by extension: .vhx and .vhd name the vehicle, .pcx,
// .acx and .bmx the texture, anything else the object. A later file of a
// kind replaces an earlier one.
StartFiles SortStartFiles(std::span<const std::string> args);

// After the windows exist: the start-up documents, the titles, the menu state
// and the cursor. A file that cannot be read leaves the empty document.
void StartEditor(Shell& shell, const StartFiles& files);

// Draws both views through the frame hook.
void ComposeFrame(Shell& shell);

// One turn of the main loop without its message pump: the tool and keys of
// the window the mouse stayed in, the end-of-turn copies, and a frame when
// one was requested.
void RunTurn(Shell& shell);

// Turns and pumps until the quit is requested.
void RunMainLoop(Shell& shell);

}  // namespace gv
