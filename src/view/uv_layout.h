#pragma once
#include "view/view_frame.h"

namespace gv {

// Over the texture window: every face's texture points (hidden faces too),
// a pixel at each selected texture point and the shadow outline, through the
// frame's scales. Nothing when the texture view is empty. False, for the
// caller to report "Unhandled face type!", on a broken face stream.
bool DrawUvLayout(Canvas& canvas, const TextureWindowScales& scales, const FrameScene& scene);

}  // namespace gv
