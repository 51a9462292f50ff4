#pragma once
#include <string>

namespace gv {

struct Editor;
struct Shell;
struct ViewFrame;

// "58 vertices (3 selected), 30 faces (2 selected) | 12 atoms, 20 links | Select":
// the object, the vehicle and the mode's menu item.
std::string MainStatusText(const Editor& editor);

// "Texel 12, 40: index 17 #A0B0C0" for the texture window's pixel (x, y) as
// the last frame showed it; "" where no texel is shown.
std::string TextureStatusText(const Editor& editor, const ViewFrame& frame, int x, int y);

// Both status bars, the texture window's for the pointer's last place in it.
void ShowStatus(Shell& shell);

}  // namespace gv
