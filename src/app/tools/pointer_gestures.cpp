/*
 * Turns wheel steps and middle-button drags into camera moves in the 3D view and into scrolling
 * and zooming in the texture window. Both entry points consume the shared wheel units and compare
 * this turn's mouse position with the previous one, so each call accounts for one turn of
 * movement.
 */
#include "app/tools/pointer_gestures.h"

#include <cstdlib>

#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/tools/view_navigation.h"
#include "texture/texture_view.h"
#include "view/view_frame.h"

namespace gv {

namespace {

// Whole steps of the recorded wheel units, forward (away from the user)
// positive; the remainder stays for the next turn.
int TakeWheelSteps(InputState& input) {
    // Division truncates toward zero, so both directions behave alike: at 40 units a step, 100
    // gives 2 steps and leaves 20, and -100 gives -2 and leaves -20.
    const int steps = input.wheelUnits / WHEEL_UNITS_PER_STEP;
    input.wheelUnits -= steps * WHEEL_UNITS_PER_STEP;
    return steps;
}

// Both turns must have the button down, so the movement that led up to the press is not taken as a
// drag.
bool MiddleDragged(const InputState& input) {
    return (input.mouseButtons & BUTTON_MIDDLE) && (input.prevButtons & BUTTON_MIDDLE);
}

const RenderTarget& TargetOf(const Shell& shell, int window) { return shell.frame->canvas.targets.targets[window]; }

}  // namespace

void MainWindowPointerGestures(Shell& shell) {
    Editor& editor = shell.editor;
    InputState& input = editor.input;
    if (const int steps = TakeWheelSteps(input)) {
        for (int i = 0; i < std::abs(steps); ++i) DollyCamera(editor.camera, steps > 0);
        editor.redrawPending = true;
    }
    if (!MiddleDragged(input)) return;
    const int dx = input.mouseX - input.prevMouseX, dy = input.mouseY - input.prevMouseY;
    if (dx == 0 && dy == 0) return;
    PanCamera(editor.camera, dx, dy, TargetOf(shell, MAIN_WINDOW).width);
    editor.redrawPending = true;
}

void TextureWindowPointerGestures(Shell& shell) {
    Editor& editor = shell.editor;
    InputState& input = editor.input;
    TextureView& view = editor.textureView;
    const RenderTarget& target = TargetOf(shell, TEXTURE_WINDOW);
    // The size divides below, so an empty target has to leave first; its wheel units stay
    // recorded.
    if (target.width <= 0 || target.height <= 0) return;
    // 16.16 texels across one window pixel, as the texture is drawn.
    const int64_t perPixelX = (int64_t(view.viewRight) - view.viewLeft) / target.width;
    const int64_t perPixelY = (int64_t(view.viewBottom) - view.viewTop) / target.height;
    bool changed = false;
    if (const int steps = TakeWheelSteps(input)) {
        // The point is taken once, before the view bounds change, so all steps of this turn zoom
        // about the same texel.
        const int64_t x = view.viewLeft + input.mouseX * perPixelX, y = view.viewTop + input.mouseY * perPixelY;
        for (int i = 0; i < std::abs(steps); ++i) ZoomViewAbout(view, editor.texture, x, y, steps > 0);
        changed = true;
    }
    if (MiddleDragged(input)) {
        const int dx = input.mouseX - input.prevMouseX, dy = input.mouseY - input.prevMouseY;
        // The view moves against the pointer: 5 pixels to the right shift it left by 5 pixels'
        // worth of texels, which keeps the picture under the pointer.
        ScrollViewBy(view, editor.texture, -dx * perPixelX, -dy * perPixelY);
        changed = dx != 0 || dy != 0 || changed;
    }
    if (!changed) return;
    editor.redrawPending = true;
    UpdateScrollBars(shell);
}

}  // namespace gv
