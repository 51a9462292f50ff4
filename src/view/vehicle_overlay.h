#pragma once
#include "view/view_frame.h"

namespace gv {

// When the vehicle has atoms: its centre, atoms, links and atom faces over
// the 3D view, the current atom, link and atom face again on top, then the
// dirt triangles over the texture window.
void DrawVehicleOverlay(ViewFrame& frame, const FrameScene& scene);

}  // namespace gv
