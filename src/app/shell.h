#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "app/drop_preview.h"
#include "app/editor.h"
#include "app/editor_messages.h"
#include "app/frame_log.h"
#include "app/object_file_types.h"
#include "app/platform.h"
#include "app/recovery.h"
#include "app/seen_files.h"
#include "app/settings_saving.h"
#include "app/undo_history.h"
#include "view/view_frame.h"

namespace gv {

struct Shell;

// What a command does; `window` is the window that sent it.
using CommandHandler = std::function<void(Shell& shell, int window)>;

// The editor with the platform it runs on: what commands, windows and the
// main loop work through.
struct Shell {
    // Made with every command group of this build installed (session/shell_setup.cpp).
    Shell(Editor& editor, Platform& platform);
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    Editor& editor;
    Platform& platform;
    EditorMessages messages;
    std::array<CommandHandler, LAST_COMMAND - FIRST_COMMAND + 1> commands;  // empty: not in this build
    ObjectFileTypes objectFiles;
    // The drawing state of both views, kept from frame to frame.
    std::unique_ptr<ViewFrame> frame;
    UndoHistory history;
    // The window titles as the flows set them, without the unsaved mark.
    std::array<std::string, 2> titles;
    RecoveryState recovery;
    // The files read and written, as last seen, for the saves that replace them.
    SeenFiles seenFiles;
    SettingsSaving settingsSaving;
    FrameLog frameLog;  // GV_FRAME_LOG: a line per frame drawn
    // Vehicle > Drop Test while it is open: the views then draw its copies.
    std::unique_ptr<DropPreview> dropPreview;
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
