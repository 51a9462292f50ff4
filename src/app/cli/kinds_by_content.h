#pragma once
#include "formats/startup_files.h"

namespace gv {

// The start-up files, with a file whose extension names no kind the editor
// reads (and whose first bytes name no object format) sorted by its first
// bytes as the MIME package's magic sorts it: "BMX" or a PCX header a texture,
// "VHX" a vehicle. It takes that kind's place only when nothing else named has.
StartupFiles SortedByContent(StartupFiles files);

// A vehicle sorted so by its content is read as VHX whatever its name.
bool NamesVehicleByExtension(const std::string& path);

}  // namespace gv
