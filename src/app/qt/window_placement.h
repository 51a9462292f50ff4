#pragma once

class QWidget;

namespace gv {

// Moves a top-level window, keeping its size, onto the screen that holds most
// of it (the window's own screen when none does), as far as it fits there: a
// window larger than the screen keeps its title bar and the top left of its
// client area on it. Sizes from the settings and the texture window's place
// beside the main one can otherwise leave a window out of reach.
void KeepOnScreen(QWidget& window);

}  // namespace gv
