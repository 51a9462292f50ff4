#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

enum class Axis { X, Y, Z };

// Mirrors every vertex on one axis (position and normal) and swaps corners 0
// and 1 of every triangle so that it keeps facing outward. False after
// "Unhandled face type!" when the stream holds an unknown record; the vertex
// changes made before stay.
bool FlipAxis(ObjectRecord& object, Axis axis, Messages& messages);

// Quarter turns of every position and normal, exact on integers:
// X: (x, y, z) -> (-y, x, z); Y: -> (-z, y, x); Z: -> (x, z, -y).
void Rotate90(ObjectRecord& object, Axis axis);

enum class CenterMode { NONE, MIN, MID };

// Shifts every vertex so that, per axis, its minimum (MIN) or the middle of
// its extent (MID, truncated toward zero) lands on 0. Normals stay.
void CenterObject(ObjectRecord& object, CenterMode x, CenterMode y, CenterMode z);

}  // namespace gv
