#pragma once
#include "model/object.h"
#include "model/vehicle.h"
#include "view/camera.h"

namespace gv {

enum class FrameResult { FRAMED, NOTHING_TO_FRAME, TOO_LARGE };

// Frame All: puts the camera target at the centre of the visible faces (of
// the vehicle's atoms when no face is visible) and sets the distance at which
// all of them fit a view of this size at the camera's angle of view and
// angles, between the near and the far plane; a scene too deep for them is
// drawn smaller (the camera's viewShrink). Changes nothing unless FRAMED.
FrameResult FrameAll(Camera& camera, const ObjectRecord& object, const VehicleRecord& vehicle, int viewWidth,
                     int viewHeight);

}  // namespace gv
