#pragma once
#include <cstdint>

#include "view/input_state.h"

namespace gv {

struct Shell;

// What the windows do with their events. They only record input, keep the
// client sizes, and ask the close question; no tool runs here.
void OnKeyDown(InputState& input, int virtualKey);
void OnKeyUp(InputState& input, int virtualKey);  // a latched press stays

// A move or a left or right button message; `buttons` holds BUTTON_* flags.
void OnMouseMessage(Shell& shell, int window, int x, int y, uint32_t buttons);
// `latch` is DBLCLK_LEFT or DBLCLK_RIGHT; the button bits stay as they were.
void OnDoubleClick(InputState& input, int window, int x, int y, uint32_t latch);

// A wheel turned over a window: an angle in wheel units, or, where the
// device gives one, a distance in pixels, which wins. The units gather until
// the turn acts on them; a turn in the other direction, or in the other
// window, drops what was left over.
void OnWheel(Shell& shell, int window, int x, int y, int angleUnits, int pixels);

// A new client size (not a minimising), in logical pixels as the settings
// keep it; the render target is made at the device pixels of `pixelRatio`.
// The main view's width is kept a multiple of 4.
void OnResize(Shell& shell, int window, int width, int height, double pixelRatio = 1.0);

// The question beep and "Are you sure?"; Yes ends the main loop.
void OnCloseRequest(Shell& shell, int window);

}  // namespace gv
