#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

struct FaceNormalCentre {
    Vec3Fix normal;  // unit (65536 long), following the winding; zero for a degenerate triangle
    Vec3Fix centre;  // mean of the corners, truncated toward zero
};

// The normal and centre of a triangle whose corners are vertices of object.
FaceNormalCentre FaceNormalAndCentre(const ObjectRecord& object, ConstFaceView triangle);

// Rebuilds vertex normals from the selected triangles: the selected vertices
// start from zero, every corner of a selected triangle adds the face normal
// and a quarter of the unit vector from the face's centre to itself, and
// every non-zero normal of the object is then normalised.
void RecalculateNormals(ObjectRecord& object, Messages& messages);

}  // namespace gv
