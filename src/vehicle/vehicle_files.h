#pragma once
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/vehicle.h"

namespace gv {

// The vehicle file commands, dispatched by the path's extension (compared
// without case; the path is opened as given). Every read works on a scratch
// copy, so a failed one leaves the vehicle exactly as it was.

enum class VehicleFileResult { LOADED, UNSUPPORTED, FAILED };

// "Open Vehicle...": .vhc, .vhd or .vhx. Any other extension shows
// "Unsupported file type."; a file that cannot be read has been reported when
// FAILED comes back ("Cannot load file.", or the capacity it exceeds).
VehicleFileResult OpenVehicle(const std::string& path, VehicleRecord& vehicle, Messages& messages);

// The readers behind it, reporting as above. LoadVhxFile also reads the side
// files beside the path when they exist, keeping what a damaged one holds
// before the damage and saying how much that is; it is the reader of a
// vehicle named on the command line, whatever the extension.
bool LoadVhcFile(const std::string& path, VehicleRecord& vehicle, Messages& messages);
bool LoadVhdFile(const std::string& path, VehicleRecord& vehicle, Messages& messages);
bool LoadVhxFile(const std::string& path, VehicleRecord& vehicle, Messages& messages);

// "Save Vehicle As...": .vhd or .vhx (with its side files); any other
// extension shows "Unsupported file type.". Files are replaced atomically; a
// failed write shows "Cannot write file.". False on any failure.
bool SaveVehicleAs(const std::string& path, const VehicleRecord& vehicle, Messages& messages);

// The files of a vehicle at the path: the file itself and, for VHX, its side
// files, which a save replaces with it.
std::vector<std::string> VehicleFilesOf(const std::string& path);

bool WriteVhd(const std::string& path, const VehicleRecord& vehicle, Messages& messages);
// A side file is written when there are dirt triangles or atom faces, and
// also, holding none, when a file of its name exists, so that no older side
// file brings back what the vehicle no longer has.
bool WriteVhx(const std::string& path, const VehicleRecord& vehicle, Messages& messages);

}  // namespace gv
