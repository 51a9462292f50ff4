/*
 * Starts the editor from the files on the command line and then runs it in turns over the state in
 * Shell. A turn lets the tools act on the current input, copies that input as the previous one and
 * composes a frame if one is pending; the loop then waits for events and composes again if needed
 * before the next turn. StartEditor sets the object, camera and mode that the turns start from.
 */
#include "app/main_loop.h"

#include "app/check_marks.h"
#include "app/shell.h"
#include "app/view_navigation.h"
#include "app/window_titles.h"
#include "formats/file_names.h"
#include "model/message_texts.h"

namespace gv {

namespace {

bool HasExtension(const std::string& path, std::initializer_list<const char*> extensions) {
    const std::string extension = LowerExtension(path);
    for (const char* candidate : extensions)
        if (extension == candidate) return true;
    return false;
}

void OpenStartObject(Shell& shell, const std::string& path) {
    Editor& editor = shell.editor;
    const std::string extension = LowerExtension(path);
    const ObjectFileType* type = shell.objectFiles.Find(extension);
    // A type with no loader, such as glb or obj, is refused like an unknown extension.
    if (!type || !type->load) {
        shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        return;
    }
    if (type->load(path, LoadMode::Open, editor, shell.messages)) editor.objectExt = extension;
}

void EndTurn(InputState& input) {
    input.prevButtons = input.mouseButtons;
    // Cleared after the copy, so a double click shows in mouseButtons for one turn and in
    // prevButtons for the next.
    input.mouseButtons &= ~(DBLCLK_LEFT | DBLCLK_RIGHT);
    input.prevMouseX = input.mouseX;
    input.prevMouseY = input.mouseY;
    input.prevWindow = input.mouseWindow;
}

void ComposeIfPending(Shell& shell) {
    if (!shell.editor.redrawPending) return;
    ComposeFrame(shell);
    shell.editor.redrawPending = false;
}

}  // namespace

StartFiles SortStartFiles(std::span<const std::string> args) {
    StartFiles files;
    for (const std::string& arg : args) {
        if (HasExtension(arg, {"vhx", "vhd"})) files.vehicle = arg;
        else if (HasExtension(arg, {"pcx", "acx", "bmx"})) files.texture = arg;
        else files.object = arg;
    }
    return files;
}

void StartEditor(Shell& shell, const StartFiles& files) {
    Editor& editor = shell.editor;
    editor.objectPath = files.object;
    editor.texturePath = files.texture;
    editor.vehiclePath = files.vehicle;
    shell.platform.SetTitle(MAIN_WINDOW, MainWindowTitle(editor.objectPath));
    resetObject(editor.object);
    if (!editor.objectPath.empty()) OpenStartObject(shell, editor.objectPath);
    refreshObject(editor.object, shell.messages);
    StartupCamera(editor.camera);
    // Set before the calls below, since the cursor is chosen from the mode.
    editor.interactionMode = MODE_SELECT;
    ShowCommandAvailability(shell);
    UpdateCheckMarks(shell, true);
    shell.platform.SetCursor(editor.interactionMode);
}

void ComposeFrame(Shell& shell) {
    if (shell.hooks.composeFrame) shell.hooks.composeFrame(shell);
}

void RunTurn(Shell& shell) {
    Editor& editor = shell.editor;
    InputState& input = editor.input;
    // On the turn the mouse has moved between windows no tool acts.
    if (input.mouseWindow == input.prevWindow) {
        if (input.mouseWindow == MAIN_WINDOW) {
            MainWindowTool(editor);
            MainWindowKeys(editor);
        } else if (shell.hooks.textureWindowTurn) {
            shell.hooks.textureWindowTurn(shell);
        }
    }
    // Done on every turn: once prevWindow has caught up, the tools of the window the mouse entered
    // can act on the next one.
    EndTurn(input);
    ComposeIfPending(shell);
}

void RunMainLoop(Shell& shell) {
    ComposeFrame(shell);
    while (!shell.editor.quitRequested) {
        RunTurn(shell);
        // A quit asked for in the turn must not reach the wait, which blocks until input arrives.
        if (shell.editor.quitRequested) break;
        shell.platform.WaitAndDispatch();
        ComposeIfPending(shell);
    }
}

}  // namespace gv
