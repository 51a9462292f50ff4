#pragma once
#include "model/object.h"
#include "model/vehicle.h"
#include "view/camera.h"

namespace gv {

// Frame All: puts the camera target at the centre of the visible faces (of
// the vehicle's atoms when no face is visible) and sets the distance at which
// all of them fit a view of this size at the camera's angle of view and
// angles. False, changing nothing, when there is nothing to frame.
bool FrameAll(Camera& camera, const ObjectRecord& object, const VehicleRecord& vehicle, int viewWidth,
              int viewHeight);

}  // namespace gv
