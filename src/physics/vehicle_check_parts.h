#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "model/vehicle.h"

namespace gv {

// The atoms joined into one piece by the links that `counts` accepts (links
// naming a missing atom or joining an atom to itself never join anything).
// Each part's atoms ascending; parts ordered by their first atom.
std::vector<std::vector<int32_t>> LinkedParts(const VehicleRecord& vehicle,
                                              const std::function<bool(const LinkRecord&)>& counts);

// True when the link names two different atoms of the vehicle.
bool JoinsTwoAtoms(const VehicleRecord& vehicle, const LinkRecord& link);

}  // namespace gv
