#pragma once
#include <array>
#include <functional>

#include "app/command_ids.h"
#include "app/editor.h"
#include "app/editor_messages.h"
#include "app/object_file_types.h"
#include "app/platform.h"

namespace gv {

struct Shell;

// What a command does; `window` is the window that sent it.
using CommandHandler = std::function<void(Shell& shell, int window)>;

enum class ScrollAxis { Horizontal, Vertical };

// Where the drawing and texture subsystems plug into the shell. An empty
// hook does nothing.
struct ShellHooks {
    // Draws both views into their targets and presents them.
    std::function<void(Shell&)> composeFrame;
    // The mode's tool and then the keys of the texture window, for one turn
    // in which the mouse stayed in that window.
    std::function<void(Shell&)> textureWindowTurn;
    // The texture window's scroll ranges and positions from its view.
    std::function<ScrollBarState(const Editor&)> scrollBarsFromView;
    // Moves the texture view by a step of whole texels on one axis (clamped
    // to the texture) and redraws only the texture window.
    std::function<void(Shell&, ScrollAxis, int step)> scrollTexture;
};

// The editor with the platform it runs on: what commands, windows and the
// main loop work through.
struct Shell {
    Shell(Editor& editor, Platform& platform);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Editor& editor;
    Platform& platform;
    EditorMessages messages;
    std::array<CommandHandler, LAST_COMMAND - FIRST_COMMAND + 1> commands;  // empty: not in this build
    ObjectFileTypes objectFiles;
    ShellHooks hooks;
};

void SetCommand(Shell& shell, int id, CommandHandler handler);

// A menu row is enabled when the table allows it and its command has a handler.
bool CommandAvailable(const Shell& shell, int id);

// Runs a command from a menu, a key or the Toolbox. Every identifier inside
// the command range requests a redraw first, whatever it then does; those
// outside are ignored.
void RunCommand(Shell& shell, int id, int window = MAIN_WINDOW);

// Greys the menu rows whose commands cannot run.
void ShowCommandAvailability(Shell& shell);

}  // namespace gv
