#pragma once

namespace gv {

struct Shell;

// The keys of the texture window, every turn the mouse stayed in it: with
// Ctrl held the arrows nudge the selected texture points (each arrow's key
// state is used up); otherwise they scroll the view and keypad + and - zoom
// it, while held. Each change redraws and updates the scroll bars.
void TextureWindowKeys(Shell& shell);

}  // namespace gv
