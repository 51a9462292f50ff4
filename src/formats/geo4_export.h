#pragma once
#include <string>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The "3DG4" text export (LF line ends): a material table built from the
// triangles' material keys, the vertices with normals, and the triangles with
// the winding reversed. Sprites, lines and relative vertices are not
// exported. An unknown record in the face stream ends the triangles.
std::string Encode3dg4(const ObjectRecord& object);

// Writes atomically; "Cannot write file." when that fails, and
// "Unhandled face type!" (after writing) when the triangles were cut short.
bool Write3dg4(const std::string& path, const ObjectRecord& object, Messages& messages);

}  // namespace gv
