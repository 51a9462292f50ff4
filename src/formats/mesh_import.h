#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Steps shared by the importers that bring bare triangles (GEO version 1,
// 3D Studio): normals from the faces and texture points from the Y placement.

// Adds the unit normal of every triangle from face `firstFace` on to the
// normals of its corners that lie at or after `firstVertex`, then stores each
// non-zero sum, normalised, as that vertex's normal; a vertex no triangle
// touches keeps its normal.
void AccumulateFaceNormals(ObjectRecord& object, int firstFace, uint32_t firstVertex);

// Places the texture points of the faces from `firstFace` on with the Y
// projection, leaving the points of the faces that were there before alone.
// Uses the selection tables as scratch; the loader's refresh clears them.
bool PlaceImportedFaces(ObjectRecord& object, int firstFace, Messages& messages);

}  // namespace gv
