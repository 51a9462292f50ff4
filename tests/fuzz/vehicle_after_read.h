#pragma once
#include "model/vehicle.h"

namespace gv::fuzz {

// Saves a vehicle that was read as VHX (with its two side files) and as VHD
// and reads each back: the atoms, links, atom faces and each atom's dirt
// triangles must come back as they were (VHD holds atoms and links only).
// Aborts otherwise.
void SaveVehicleAndReadBack(const VehicleRecord& vehicle);

}  // namespace gv::fuzz
