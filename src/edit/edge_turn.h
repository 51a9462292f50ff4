#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Turns the diagonal shared by the first two visible triangles on (a, b) so
// that it runs between their opposite corners p and q; the shared vertex left
// in each takes the mean of its two texture points. Two triangles with the
// edge in the same direction show "Edge cannot be turned." and stay; fewer
// than two change nothing. The faces keep their places and flags.
void TurnEdge(ObjectRecord& object, int a, int b, Messages& messages);

}  // namespace gv
