#pragma once
#include <cstdint>

#include "model/fixed.h"
#include "view/input_state.h"
#include "view/vertex_picking.h"

// What the tools read of a turn's recorded input.
namespace gv {

inline bool LeftHeld(const InputState& input) { return (input.mouseButtons & BUTTON_LEFT) != 0; }
inline bool RightHeld(const InputState& input) { return (input.mouseButtons & BUTTON_RIGHT) != 0; }
inline bool LeftWasHeld(const InputState& input) { return (input.prevButtons & BUTTON_LEFT) != 0; }

// Pressed on this turn with nothing at all down on the previous one.
inline bool FreshLeftPress(const InputState& input) { return LeftHeld(input) && input.prevButtons == 0; }

// A release with Shift, Ctrl or another button still down is not one.
inline bool LeftReleased(const InputState& input) { return LeftWasHeld(input) && input.mouseButtons == 0; }

inline bool LeftDoubleClick(const InputState& input) { return (input.mouseButtons & DBLCLK_LEFT) != 0; }

// Uses up a latched press of the key; true when there was one.
inline bool TakeKeyPress(InputState& input, int key) {
    uint8_t& state = input.keyState[key & 255];
    if (!(state & KEY_PRESSED)) return false;
    state = static_cast<uint8_t>(state & ~KEY_PRESSED);
    return true;
}

inline PointerInput PointerOf(const InputState& input) {
    return {input.mouseX, input.mouseY, input.mouseButtons, input.prevButtons};
}

// A pixel movement as a Fixed16 distance, one unit per pixel, wrapping as the
// coordinates do.
inline Fixed16 PixelsToFixed(int32_t pixels) {
    return static_cast<Fixed16>(static_cast<uint32_t>(pixels) * static_cast<uint32_t>(FIXED_ONE));
}

}  // namespace gv
