#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "model/vehicle.h"
#include "vehicle/vehicle_read.h"

namespace gv {

// The VHD text vehicle: the atoms ("x y z  radius flags") and the links
// ("atomA atomB force length min max"), each table after its count.

// Replaces the atoms and links (atom faces and dirt triangles emptied, every
// dirtCount 0) and resets the current atom and link to 0 and the dirt
// selection to -1. A link of force exactly 1.0 gets its length measured and
// its limits 0 and 1.5 x length. A bad file (a field that does not parse, a
// negative count, a link naming a missing atom) or one past a capacity fails
// and leaves the vehicle exactly as it was.
VehicleRead ReadVhd(std::span<const uint8_t> bytes, VehicleRecord& vehicle);

// The file's text, CR LF line ends.
std::string EncodeVhd(const VehicleRecord& vehicle);

inline constexpr size_t MAX_VHD_BYTES = 4u << 20;

}  // namespace gv
