#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Removes every selected vertex with every face that uses it, renumbering the
// faces and relative vertices. Shows nothing; returns how many went away.
int DeleteVertices(ObjectRecord& object, Messages& messages);

// Removes the vertices no face uses and shows "%d vertices deleted." when
// there were any. It marks all 8000 slots selected first, so afterwards no
// vertex is selected while the slots past the old count stay marked.
int DeleteUnusedVertices(ObjectRecord& object, Messages& messages);

}  // namespace gv
