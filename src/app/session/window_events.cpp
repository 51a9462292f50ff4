/*
 * Turns window events into recorded state: keys, pointer, buttons and wheel go into the editor's
 * InputState, client sizes into its settings, and an agreed close into quitRequested. The input
 * handlers overwrite or gather values instead of acting on them, so whatever reads the input later
 * finds the latest pointer place and the sum of the wheel units. A resize also passes the new
 * device size on to the window's render target.
 */
#include "app/session/window_events.h"

#include <algorithm>

#include "app/change_tracking.h"
#include "app/commands/unsaved_changes.h"
#include "app/frame_drawing.h"
#include "app/session/status_bars.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "model/message_texts.h"

namespace gv {

void OnKeyDown(InputState& input, int virtualKey) { input.keyState[virtualKey & 255] |= KEY_DOWN | KEY_PRESSED; }

void OnKeyUp(InputState& input, int virtualKey) {
    // Only the held bit goes; KEY_PRESSED stays, so a key tapped and let go between two reads is
    // still found by TakeKeyPress.
    input.keyState[virtualKey & 255] &= static_cast<uint8_t>(~KEY_DOWN);
}

void OnMouseMessage(Shell& shell, int window, int x, int y, uint32_t buttons) {
    InputState& input = shell.editor.input;
    shell.platform.SetCursor(shell.editor.interactionMode);
    input.mouseWindow = window;
    input.mouseX = x;
    input.mouseY = y;
    // Bits outside BUTTON_FLAGS are carried over, so a move does not wipe them before they are
    // read.
    input.mouseButtons = (input.mouseButtons & ~BUTTON_FLAGS) | (buttons & BUTTON_FLAGS);
    if (window == TEXTURE_WINDOW) ShowStatus(shell);  // the texel under the pointer
}

void OnDoubleClick(InputState& input, int window, int x, int y, uint32_t latch) {
    input.mouseWindow = window;
    input.mouseX = x;
    input.mouseY = y;
    input.mouseButtons |= latch;
}

void OnWheel(Shell& shell, int window, int x, int y, int angleUnits, int pixels) {
    InputState& input = shell.editor.input;
    const int64_t units = pixels != 0 ? int64_t(pixels) * WHEEL_UNITS_PER_PIXEL : angleUnits;
    if (units == 0) return;
    // With 80 units left over, a turn of -120 gives -120, not -40. The window test must come
    // before mouseWindow is overwritten below.
    const bool reversed = (units > 0) != (input.wheelUnits > 0);
    if (window != input.mouseWindow || reversed) input.wheelUnits = 0;
    input.mouseWindow = window;
    input.mouseX = x;
    input.mouseY = y;
    // Far more than any turn gathers; the sum stays in range.
    constexpr int64_t MOST = 1 << 24;
    input.wheelUnits = static_cast<int32_t>(std::clamp<int64_t>(input.wheelUnits + units, -MOST, MOST));
}

void OnResize(Shell& shell, int window, int width, int height, double pixelRatio) {
    Editor& editor = shell.editor;
    Settings& settings = editor.settings;
    editor.redrawPending = true;
    editor.pixelRatio = pixelRatio > 0 ? pixelRatio : 1.0;
    const int deviceWidth = DevicePixels(width, editor.pixelRatio), deviceHeight = DevicePixels(height, editor.pixelRatio);
    if (window == MAIN_WINDOW) {
        settings.mainClientWidth = width & ~3;
        settings.mainClientHeight = height;
        // The device width is rounded on its own, since scaling can undo a multiple of 4: 4 at a
        // ratio of 1.25 is 5.
        ResizeViewTarget(shell, MAIN_WINDOW, deviceWidth & ~3, deviceHeight);
        return;
    }
    settings.texClientWidth = width;
    settings.texClientHeight = height;
    ResizeViewTarget(shell, TEXTURE_WINDOW, deviceWidth, deviceHeight);
    UpdateScrollBars(shell);
    ShowTextureWindowTitle(shell);
}

// With unsaved changes the save questions take the place of "Are you sure?".
void OnCloseRequest(Shell& shell, int window) {
    if (AnyUnsavedChanges(shell)) {
        if (MayDiscardAll(shell, window)) shell.editor.quitRequested = true;
        return;
    }
    shell.platform.Beep();
    if (shell.platform.AskYesNo(window, text::ARE_YOU_SURE, text::EXIT_CAPTION)) shell.editor.quitRequested = true;
}

}  // namespace gv
