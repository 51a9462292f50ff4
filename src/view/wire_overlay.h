#pragma once
#include "model/messages.h"
#include "view/view_frame.h"

namespace gv {

// Projects every vertex again (frame.projectedVertices then holds these,
// for picking) and draws over the 3D view: the normals of selected vertices,
// the edges of faces shown as wireframe, the vertex markers and the relative
// vertices. False after "Unhandled face type!" (fatal).
bool DrawWireOverlay(ViewFrame& frame, const FrameScene& scene, Messages& messages);

}  // namespace gv
