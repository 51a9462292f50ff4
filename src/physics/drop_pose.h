#pragma once
#include "model/object.h"
#include "model/vehicle.h"
#include "physics/drop_test.h"

namespace gv {

// Puts the simulated atoms into a copy of the vehicle and moves the copy of
// the object's bound vertices with them, through their atom faces. Never
// given the documents themselves: they stay as they were.
void PoseCopies(const DropTest& test, VehicleRecord& vehicleCopy, ObjectRecord& objectCopy);

}  // namespace gv
