#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Sorts the stream by material, highest first (unsigned), equal materials in
// reverse stream order, so faces of one material are drawn together. The
// selected and hidden flags move with their faces; texture-point flags stay
// at their numbers. A bad stream is reported as fatal and left unchanged.
void OptimizeObject(ObjectRecord& object, Messages& messages);

}  // namespace gv
