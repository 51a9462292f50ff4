#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/vehicle.h"
#include "vehicle/vehicle_read.h"

namespace gv {

// The VHX binary vehicle: "VHX", the scramble tag, the payload size, then the
// atoms and links, scrambled when the tag is 27. Atom faces and dirt
// triangles travel in the side files (vhx_side_files.h).

inline constexpr uint8_t VHX_SCRAMBLED = 27;

// Replaces the atoms and links (atom faces and dirt triangles emptied, every
// dirtCount 0); the selection indices stay. A bad file (wrong magic, a
// payload past the end or shorter than its counts, a negative count, a link
// naming a missing atom) or one past a capacity fails and leaves the vehicle
// exactly as it was.
VehicleRead ReadVhx(std::span<const uint8_t> bytes, VehicleRecord& vehicle);

// The file's bytes; the editor always scrambles.
std::vector<uint8_t> EncodeVhx(const VehicleRecord& vehicle, uint8_t scrambleTag = VHX_SCRAMBLED);

// Header, 200 atoms and 500 links, with room for trailing bytes.
inline constexpr size_t MAX_VHX_BYTES = 1u << 20;

}  // namespace gv
