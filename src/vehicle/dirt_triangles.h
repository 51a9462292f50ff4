#pragma once
#include <cstdint>

#include "model/fixed.h"
#include "model/messages.h"
#include "model/vehicle.h"

namespace gv {

// The dirt-triangle commands and the texture-window tool that drags corners.
// Each atom owns one run of the table; inserting or removing a triangle
// shifts the runs after it.

// Appends the triangle (16, 16), (80, 16), (16, 80) to the atom's run and
// makes it current. Nothing for an atom that does not exist; at the capacity
// "Too many dirt triangles (limit 100).". True when one was made.
bool NewDirtTriangle(VehicleRecord& vehicle, int32_t atom, Messages& messages);

// Removes triangle i from its atom's run and clears the dirt selection.
// Nothing for an index outside the table. True when one was removed.
bool DeleteDirtTriangle(VehicleRecord& vehicle, int32_t i);

// One turn of the dirt-triangle tool at texel position (s, t), Fixed16: while
// the button is down, drags the picked corner, or picks the first corner of
// the current atom's triangles within 5 texels on both axes. True when the
// view needs a redraw.
bool DragDirtCorner(VehicleRecord& vehicle, Fixed16 s, Fixed16 t, bool pressed);

}  // namespace gv
