#pragma once
#include <array>
#include <cstdint>

namespace gv {

// keyState bits.
inline constexpr uint8_t KEY_DOWN = 1;     // held: set by key-down, cleared by key-up
inline constexpr uint8_t KEY_PRESSED = 2;  // latched by key-down until the code that uses it clears it

// mouseButtons bits: the low 16 carry the last button or move message's flags.
inline constexpr uint32_t BUTTON_LEFT = 1;
inline constexpr uint32_t BUTTON_RIGHT = 2;
inline constexpr uint32_t BUTTON_SHIFT = 4;
inline constexpr uint32_t BUTTON_CTRL = 8;
inline constexpr uint32_t BUTTON_MIDDLE = 16;
inline constexpr uint32_t DBLCLK_LEFT = 0x10000;   // set by a double-click for one turn
inline constexpr uint32_t DBLCLK_RIGHT = 0x20000;
inline constexpr uint32_t BUTTON_FLAGS = 0xFFFF;

// Wheel units: 120 a notch of a mouse wheel; touchpads send fewer at a time.
inline constexpr int32_t WHEEL_UNITS_PER_STEP = 40;  // a step of the wheel's action
inline constexpr int32_t WHEEL_UNITS_PER_PIXEL = 4;  // of a scroll given in pixels

// What the windows recorded since the last turn, and what it was at the end
// of that turn. Windows write the current values; only the turn copies them.
struct InputState {
    std::array<uint8_t, 256> keyState{};  // by virtual-key code
    int32_t mouseX = 0, mouseY = 0;       // client pixels of mouseWindow
    uint32_t mouseButtons = 0;
    int32_t mouseWindow = 0;  // 0 main, 1 texture
    int32_t prevMouseX = 0, prevMouseY = 0;
    uint32_t prevButtons = 0;
    int32_t prevWindow = 0;
    // Wheel units of mouseWindow not yet acted on, forward (away from the
    // user) positive.
    int32_t wheelUnits = 0;
};

inline bool KeyHeld(const InputState& input, int key) { return (input.keyState[key & 255] & KEY_DOWN) != 0; }

}  // namespace gv
