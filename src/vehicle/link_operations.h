#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/vehicle.h"

namespace gv {

// The link commands of the Vehicle menu; each does nothing without a valid
// current link.

// RemoveLink(currentLink).
void DeleteLink(VehicleRecord& vehicle);

// The current link gets its measured length, min 0 and max 1.5 x length.
void NormalizeLink(VehicleRecord& vehicle);

// Measures every link by class (rigid: limits 0.5 and 1.5 x length; force 0:
// the length only; springs unchanged), then removes duplicate rigid links,
// showing "Duplicated link found." for each.
void NormalizeAllLinks(VehicleRecord& vehicle, Messages& messages);

// Duplicates as Normalize All Links sees them: the same two atoms, in either order.
bool JoinSameAtoms(const LinkRecord& p, const LinkRecord& q);

// Every rigid link gets the force (the command passes the current link's).
void SetForces(VehicleRecord& vehicle, Fixed16 force);

}  // namespace gv
