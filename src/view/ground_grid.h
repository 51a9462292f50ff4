#pragma once
#include "view/view_frame.h"

namespace gv {

// A grid 4096 units wide in the world's horizontal plane through the
// object's origin, 16 x 16 cells, in colorGrid over the 3D view. The caller
// draws it only when drawGrid is on.
void DrawGroundGrid(ViewFrame& frame, const FrameScene& scene);

}  // namespace gv
