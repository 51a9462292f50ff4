#pragma once
#include "model/object.h"
#include "view/view_frame.h"

namespace gv {

// Projects every vertex of the object into the renderer's pool, as one
// ProjectVertex after another would, in pieces shared among the frame's
// threads: lit by the light at the eye for the filled faces, black for the
// overlays' projection. frame.projectedVertices[i] is then vertex i's record,
// null where the pool ran out.
void ProjectObjectVertices(ViewFrame& frame, const ObjectRecord& object, RenderContext& context, bool lit);

}  // namespace gv
