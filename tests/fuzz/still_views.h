#pragma once
#include "model/object.h"

namespace gv::fuzz {

// Draws the object once in a small 3D view and texture window, framed as
// Frame All frames it, over the default texture. Aborts when the frame is
// abandoned, which a counted face stream must never cause.
void DrawStillViews(const ObjectRecord& object, int shadeUnselected);

}  // namespace gv::fuzz
