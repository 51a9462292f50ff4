#pragma once
#include "model/fixed.h"
#include "model/object.h"

namespace gv {

struct BoundingBoxResult {
    Vec3Fix centre, min, max;
    // Selected vertices among those folded in; with selectedOnly cleared, the
    // number of selected vertices of the object.
    int selectedVertexCount = 0;
};

// Box of all vertices, or of the selected ones only. An empty box has min
// 2147483647, max -2147483648 and centre 2147483647 on each axis.
BoundingBoxResult BoundingBox(const ObjectRecord& object, bool selectedOnly);

}  // namespace gv
