#pragma once

namespace gv {

struct Shell;

// The current mode's tool in the main window for one turn, then the camera
// orbit in the modes that leave the right button to it.
void MainWindowTool(Shell& shell);

// The current mode's tool in the texture window for one turn. Nothing while
// the texture view has no extent: no texel is under the pointer.
void TextureWindowTool(Shell& shell);

}  // namespace gv
