#pragma once
#include "model/messages.h"
#include "view/view_frame.h"

namespace gv {

// Lights and projects every vertex into frame.projectedVertices, makes the
// texture the current material and submits every face the shading settings
// fill (selected faces by shadeSelected, the others by shadeUnselected;
// hidden faces never). BeginFrame has run and frame.view is this frame's.
// False after "Unhandled face type!" (fatal), with the faces before it drawn.
bool DrawFilledFaces(ViewFrame& frame, const FrameScene& scene, Messages& messages);

}  // namespace gv
