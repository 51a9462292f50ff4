#pragma once
#include "model/messages.h"
#include "model/object.h"

// The Face menu's edits of the stream. Each reports a bad stream as the fatal
// "Unhandled face type!" and then changes nothing; removed faces take their
// selected and hidden flags with them.
namespace gv {

// Swaps corners 0 and 1 (vertex and texture point) of every selected,
// visible triangle, reversing its facing.
void FlipFaces(ObjectRecord& object, Messages& messages);

// Appends a back face (v1, v0, v2) for every selected, visible triangle; the
// new faces' flags are those already at their indices. When they would not
// fit, shows "Too many faces (limit 8000)." and adds none.
void DoubleFaces(ObjectRecord& object, Messages& messages);

// Removes every selected face, then clears the face, vertex and point
// selections.
void DeleteFaces(ObjectRecord& object, Messages& messages);

// Removes every triangle with two equal corners and every line with equal
// ends; shows "%d faces deleted." when any went. Returns how many.
int DeleteInvalidFaces(ObjectRecord& object, Messages& messages);

}  // namespace gv
