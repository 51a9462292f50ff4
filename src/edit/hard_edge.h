#pragma once
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Gives corner k of the triangle a private copy n of its vertex o (with a copy
// of o's first relative-vertex entry), selected; o's normal becomes the face
// normal plus a quarter of the unit vector from the face's centre to o, not
// normalised. The caller has checked that the tables have room.
void SplitCorner(ObjectRecord& object, FaceView triangle, int k);

// "Hard edge": every visible triangle on the edge (a, b) gets its own copies
// of both ends ("%d vertices created."); the old vertices no face uses any
// more are then deleted. Nothing changes when the copies would not fit.
void HardEdge(ObjectRecord& object, int a, int b, Messages& messages);

}  // namespace gv
