#pragma once
#include "app/platform.h"
#include "app/settings.h"

namespace gv {

// What the window frames add to a client area at most: both side borders,
// and the title bar, menu rows, scroll bar and status line of the taller one.
inline constexpr int FRAME_ALLOWANCE_WIDTH = 16;
inline constexpr int FRAME_ALLOWANCE_HEIGHT = 120;

// A first start (no stored settings) takes the screen the windows open on:
// the 3D view about 60 % of its available width and 75 % of its height, the
// texture window a square beside it as large as the rest of the width allows
// (no taller than the 3D view); both fit the screen with their frames.
// Stored sizes win on every later start.
void UseFirstStartSizes(Settings& settings, const ScreenArea& screen);

}  // namespace gv
