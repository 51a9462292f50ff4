#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Gives every selected face private copies of its vertices ("%d vertices
// created."), with copies of their relative-vertex entries, then runs
// DeleteUnusedVertices and selects the vertices of the selected faces. When
// the copies would not fit, shows the capacity message and changes nothing.
// The caller rebinds the relative vertices afterwards (Update rel. coords
// needs the vehicle). False when nothing changed.
bool DuplicateVertices(ObjectRecord& object, Messages& messages);

}  // namespace gv
