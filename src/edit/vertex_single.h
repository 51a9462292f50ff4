#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Add Vertex: a vertex at (x, y, z) with a zero normal after the last one.
// It is visible; its selection flag is the one already in the slot. When the
// table is full, shows "Too many vertices (limit 8000)." and returns false.
bool AppendVertex(ObjectRecord& object, Fixed16 x, Fixed16 y, Fixed16 z, Messages& messages);

// The slot the vertex dialog edits: the lowest selected vertex, whose index
// is stored in currentVertex; slot 0, with currentVertex left as it was, when
// none is selected.
int FirstSelectedVertex(const ObjectRecord& object, int& currentVertex);

}  // namespace gv
