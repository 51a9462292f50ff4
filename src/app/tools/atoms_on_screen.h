#pragma once
#include <vector>

#include "model/vehicle.h"
#include "view/vehicle_pick.h"
#include "view/view_frame.h"

namespace gv {

// Every atom projected with the last frame's view, one entry per atom, for
// PickVehicle; empty before the first frame has made a renderer.
std::vector<AtomOnScreen> AtomsOnScreen(const ViewFrame& frame, const VehicleRecord& vehicle);

}  // namespace gv
