#pragma once
#include <span>
#include <string>

namespace gv {

struct Shell;

// Opens files dropped on a window or picked from Recent Files, each by its
// kind as the command line sorts them: a vehicle (.vhx, .vhd, .vhc), a
// texture (.pcx, .acx, .bmx, or an image made into one through the palette
// dialog) or an object (an object extension, or a file whose first bytes
// name an object format). One file of each kind is opened,
// the last one named; a file of no known kind shows "Unsupported file type."
// and changes nothing. A file that fails to read leaves its document as it was.
void OpenFiles(Shell& shell, std::span<const std::string> paths);

}  // namespace gv
