#pragma once
#include <cstdint>
#include <span>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"
#include "model/vehicle.h"
#include "vehicle/vehicle_read.h"

namespace gv {

// The game's VHC vehicle file, read only. Its axes are (x, z, -y) of ours.

// Replaces the vehicle's atoms and links by the file's (atom faces and dirt
// triangles emptied, every dirtCount 0) and resets the current atom and link
// to 0 and the dirt-triangle selection to -1. A bad file (a section past the
// end, a negative count, a link naming a missing atom) or one beyond a
// capacity fails and leaves the vehicle exactly as it was.
VehicleRead ReadVhc(std::span<const uint8_t> bytes, VehicleRecord& vehicle);

// Appends the file's atoms as vertices (zero normals) and its polygons as fans
// of triangles of material 0xFFFFFF. Reports nothing; false on a bad file
// (also an unknown polygon type, a corner naming a missing atom, or a table
// that would overflow), the record then half-written: use it through
// LoadObjectFile/LoadObjectBytes.
bool ReadVhcObject(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The object reader with its limits, for LoadObjectFile ("Open Object..." of a
// .vhc). A file that fails is left to the caller to report.
const ObjectFormat& VhcObjectFormat();

// More than any VHC file the editor reads can hold.
inline constexpr size_t MAX_VHC_BYTES = 16u << 20;

}  // namespace gv
