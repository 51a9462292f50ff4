#pragma once
#include "model/messages.h"
#include "view/view_frame.h"

namespace gv {

// Draws one frame of the scene into fresh targets of the given sizes (the
// 3D view's width rounded down to a multiple of 4), for pictures made
// without a window, on this thread alone (GV_THREADS: on that many) unless
// the frame has a pool. False when a target cannot be made or the frame
// was abandoned (after its message).
bool RenderStill(ViewFrame& frame, const FrameScene& scene, int viewWidth, int viewHeight, int textureWidth,
                 int textureHeight, Messages& messages);

}  // namespace gv
