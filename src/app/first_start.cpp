/*
 * Derives the first window sizes from the screen, the 3D view first and the texture window from
 * what it leaves.
 */
#include "app/first_start.h"

#include <algorithm>

namespace gv {

namespace {

int WindowSize(int size) { return std::clamp(size, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE); }

}  // namespace

void UseFirstStartSizes(Settings& settings, const ScreenArea& screen) {
    const int width = screen.width, height = screen.height;
    const int clientHeight = std::min(height * 3 / 4, height - FRAME_ALLOWANCE_HEIGHT);
    // Rounds down to a multiple of 4: a screen 1366 wide gives 819, then 816.
    settings.mainClientWidth = WindowSize(width * 3 / 5) & ~3;
    settings.mainClientHeight = WindowSize(clientHeight);
    // On a 1920 by 1080 screen, 1920 - 1152 - 32 leaves 736, which is below the view's height of
    // 810, so the square is 736 before clamping.
    const int rest = width - settings.mainClientWidth - 2 * FRAME_ALLOWANCE_WIDTH;
    const int side = WindowSize(std::min(rest, settings.mainClientHeight));
    settings.texClientWidth = side;
    settings.texClientHeight = side;
}

}  // namespace gv
