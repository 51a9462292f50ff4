#pragma once
#include "model/messages.h"
#include "view/view_frame.h"

namespace gv {

// Over the texture window: every face's texture points (hidden faces too),
// a pixel at each selected texture point and the shadow outline, through the
// frame's scales. Nothing when the texture view is empty. False after
// "Unhandled face type!" (fatal).
bool DrawUvLayout(ViewFrame& frame, const FrameScene& scene, Messages& messages);

}  // namespace gv
