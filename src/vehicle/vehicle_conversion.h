#pragma once
#include "model/messages.h"
#include "model/object.h"
#include "model/vehicle.h"

namespace gv {

// Rebuilds the atoms and links from the object: an atom per vertex (a
// sprite's radius on its atom), a link of force 16.0 and length 0 per line
// and per triangle edge (shared edges give duplicates for NormalizeAllLinks).
// Atom faces stay. Changes nothing when the result would pass a capacity
// ("Too many atoms (limit 200)." / "Too many links (limit 500).") or the
// stream is broken ("Unhandled face type!").
bool ConvertFromObject(VehicleRecord& vehicle, const ObjectRecord& object, Messages& messages);

// Replaces the object by the vehicle's skeleton: a vertex per atom and a line
// per link, coloured and sized by the link's class; the object's flags become
// physicalVertices.
void ConvertToObject(const VehicleRecord& vehicle, ObjectRecord& object, Messages& messages);

}  // namespace gv
