#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Moves the selected vertices to the front of the table in their order, the
// others behind them in theirs, renumbering faces and relative vertices. The
// moved vertices end unselected; hidden flags move with their vertices.
void MoveVerticesHome(ObjectRecord& object, Messages& messages);

}  // namespace gv
