#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The distance weld of the LOD reduction dialog. Every pair of selected
// vertices i < j at most minDistance apart (raw Fixed16 units) whose normals
// are at most maxAngle degrees apart (any, from 180 up) and, with edgesOnly,
// that share a line or a triangle, is welded: j goes into i, which moves to
// their midpoint when centerNewCoords is set. Then the degenerate faces go,
// "%d vertices deleted." is shown, and DeleteInvalidFaces runs.
void WeldByDistance(ObjectRecord& object, float minDistance, float maxAngle, bool centerNewCoords, bool edgesOnly,
                    Messages& messages);

}  // namespace gv
