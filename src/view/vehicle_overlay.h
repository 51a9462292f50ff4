#pragma once
#include "view/view_frame.h"

namespace gv {

// When the vehicle has atoms: its centre, atoms, links and atom faces over
// the 3D view, the current atom, link and atom face again on top.
void DrawVehicleOverlay(ViewFrame& frame, const FrameScene& scene);

// When the vehicle has atoms and the texture view an extent: the dirt
// triangles over the texture window, through the frame's scales.
void DrawDirtTriangles(Canvas& canvas, const TextureWindowScales& scales, const FrameScene& scene);

}  // namespace gv
