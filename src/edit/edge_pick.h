#pragma once
#include "model/messages.h"
#include "model/object.h"
#include "view/view_frame.h"

namespace gv {

struct EdgePick {
    int a = -1, b = -1;
    bool found() const { return a >= 0 && b >= 0; }
};

// The edge of a visible triangle facing the viewer whose segment, as the
// last frame projected it, passes nearest (x, y), within 5 pixels; triangles
// with a corner off screen are passed over. Edges are tried as (v0, v1),
// (v0, v2), (v1, v2).
EdgePick PickEdge(const ObjectRecord& object, const ViewFrame& frame, int32_t x, int32_t y, Messages& messages);

}  // namespace gv
