#pragma once

namespace gv {

struct Shell;

// The wheel and the middle button, once per turn in the window the pointer
// stayed in. The wheel's recorded units (120 a notch) act in whole steps of a
// third of a notch, the rest waiting for more: in the 3D view each step moves
// the camera nearer or farther as Home and End do; in the texture window it
// zooms about the pointer as keypad + and - do. A middle drag moves the
// camera's target with the picture in the 3D view and scrolls the texture
// window with the pointer.
void MainWindowPointerGestures(Shell& shell);
void TextureWindowPointerGestures(Shell& shell);

}  // namespace gv
