#pragma once
#include <string>

#include "model/messages.h"
#include "model/vehicle.h"

namespace gv {

// The vehicle file commands, dispatched by the path's extension (compared
// without case; the path is opened as given). Every read works on a scratch
// copy, so a failed one leaves the vehicle exactly as it was.

enum class VehicleFileResult { LOADED, UNSUPPORTED, FAILED };

// "Open Vehicle...": .vhc, .vhd or .vhx. Any other extension shows
// "Unsupported file type."; a file that cannot be read reports nothing here
// (FAILED: the caller shows "Cannot load file.").
VehicleFileResult OpenVehicle(const std::string& path, VehicleRecord& vehicle, Messages& messages);

// The readers behind it. LoadVhxFile also reads the side files beside the
// path when they exist; it is the reader of a vehicle named on the command
// line, whatever the extension.
bool LoadVhcFile(const std::string& path, VehicleRecord& vehicle);
bool LoadVhdFile(const std::string& path, VehicleRecord& vehicle);
bool LoadVhxFile(const std::string& path, VehicleRecord& vehicle);

// "Save Vehicle As...": .vhd or .vhx (with its side files); any other
// extension shows "Unsupported file type.". Files are replaced atomically; a
// failed write shows "Cannot write file.". False on any failure.
bool SaveVehicleAs(const std::string& path, const VehicleRecord& vehicle, Messages& messages);

bool WriteVhd(const std::string& path, const VehicleRecord& vehicle, Messages& messages);
// The side files are written only when there are dirt triangles or atom
// faces; an older side file that is not rewritten stays on disk.
bool WriteVhx(const std::string& path, const VehicleRecord& vehicle, Messages& messages);

}  // namespace gv
