#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Sets the texture point of corner k from those of corners i and j so that
// the texture triangle is similar to the 3D one; mirror chooses the side of
// the edge it lies on. A triangle whose corners i and j coincide is left alone.
void UnfoldCorner(const ObjectRecord& object, FaceView triangle, int i, int j, int k, bool mirror);

// "Flatten faces" at texture position (s, t) in whole texels: picks the
// nearest texture edge of a visible triangle (within 5 texels) and unfolds
// every other triangle on the same two vertices across it, selecting them.
// A picked triangle mapped mirror-wise shows "That face is flipped!".
void FlattenAtEdge(ObjectRecord& object, float s, float t, Messages& messages);

}  // namespace gv
