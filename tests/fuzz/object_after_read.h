#pragma once
#include "model/object.h"

namespace gv::fuzz {

// What the editor does with an object it has just read: refresh it, draw both
// views once (unselected faces in `shading`, every other face selected and
// textured), save it in every format it can be saved as and read each back.
// Aborts when drawing fails or a saved form cannot be read back.
void ContinueAfterObjectRead(ObjectRecord& object, int shading);

}  // namespace gv::fuzz
