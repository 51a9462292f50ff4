#pragma once
#include <string>
#include <string_view>

#include "model/vehicle.h"

namespace gv {

// The two text side files of a VHX vehicle, named after it: "crk" holds each
// atom's dirt triangles, "atf" the atom faces. Lines are cut at 299
// characters; counts beyond the atoms or a capacity are cut to them.

// The vehicle file's path with its last three characters replaced.
std::string SideFilePath(const std::string& vehiclePath, std::string_view suffix);

// Onto a vehicle whose atoms are loaded: the atoms named by the file get their
// runs of dirt triangles, appended in atom order. False on a line that is
// missing or does not parse, or a negative count; the vehicle may then be
// half-written (read into a scratch copy).
bool ReadDirtSideFile(std::string_view text, VehicleRecord& vehicle);

// The atom faces; a face naming an atom the vehicle lacks is dropped and the
// next line takes its slot. False as above.
bool ReadAtomFaceSideFile(std::string_view text, VehicleRecord& vehicle);

std::string EncodeDirtSideFile(const VehicleRecord& vehicle);
std::string EncodeAtomFaceSideFile(const VehicleRecord& vehicle);

inline constexpr size_t MAX_SIDE_FILE_BYTES = 4u << 20;

}  // namespace gv
