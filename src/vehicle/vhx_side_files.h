#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/vehicle.h"

namespace gv {

// The two text side files of a VHX vehicle, named after it: "crk" holds each
// atom's dirt triangles, "atf" the atom faces. Lines are cut at 299
// characters; an atom count beyond the vehicle's atoms is cut to them.

// The vehicle file's path with its last three characters replaced.
std::string SideFilePath(const std::string& vehiclePath, std::string_view suffix);

// What a side-file reader made of its file. Blank lines are skipped. A
// damaged file (a line missing or not parsing, a negative count) keeps the
// entries read before the damage; one with more entries than the table holds
// must be refused.
struct SideFileRead {
    bool tooMany = false;
    bool damaged = false;
    int64_t read = 0;       // entries kept
    int64_t announced = 0;  // entries the counts read so far announce
};

// Onto a vehicle whose atoms are loaded: the atoms named by the file get their
// runs of dirt triangles, appended in atom order. The vehicle may be
// half-written when the result is not clean (read into a scratch copy).
SideFileRead ReadDirtSideFile(std::string_view text, VehicleRecord& vehicle);

// The atom faces; a face naming an atom the vehicle lacks is dropped and the
// next line takes its slot, and it counts as neither read nor announced.
SideFileRead ReadAtomFaceSideFile(std::string_view text, VehicleRecord& vehicle);

std::string EncodeDirtSideFile(const VehicleRecord& vehicle);
std::string EncodeAtomFaceSideFile(const VehicleRecord& vehicle);

inline constexpr size_t MAX_SIDE_FILE_BYTES = 4u << 20;

}  // namespace gv
