#pragma once
#include "edit/edge_pick.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Splits every visible triangle on the edge (a, b), in either order, at
// vertex m: the half that replaces a's corner by m stays in place, the half
// that replaces b's corner is appended; m's texture point in both is the
// midpoint of the two corners'. Only the triangles there at the start are
// split. False, changing nothing, when the faces would not fit.
bool SplitEdge(ObjectRecord& object, int a, int b, int m, Messages& messages);

// "Break edge": a new selected vertex at the integer midpoint of the edge,
// then SplitEdge with it. Nothing changes when the vertex or faces would not fit.
bool BreakEdge(ObjectRecord& object, EdgePick edge, Messages& messages);

}  // namespace gv
