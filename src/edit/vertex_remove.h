#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Removes vertex v. With target -1 every face that uses v goes too; with a
// target vertex, v is welded into it: its faces are redirected to target and
// a welded triangle corner takes over the texture point that target has
// beside it in a shared triangle. Later vertices move down with their flags
// and every face and relative-vertex index past v is lowered; relative
// vertices on v are removed. Returns false and changes nothing when v or
// target is not a vertex (or they are equal), or the stream is bad (fatal).
bool RemoveVertex(ObjectRecord& object, int v, int target, Messages& messages);

}  // namespace gv
