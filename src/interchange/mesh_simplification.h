#pragma once
#include "interchange/imported_mesh.h"

namespace gv {

// Simplifies the mesh until its welded vertices and its faces are within the
// capacities (8000 each), each material's triangles on their own so that no
// face changes material; vertices that differ in texture coordinates stay
// apart, which keeps the texture seams. False, the mesh untouched, when the
// simplifier cannot get there.
bool SimplifyToCapacity(ImportedMesh& mesh);

}  // namespace gv
