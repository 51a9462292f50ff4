#pragma once
#include <string>

#include "formats/file_io.h"

namespace gv {

// Gives the open file `to` every extended attribute of the file at `from`,
// its access control list among them. An attribute the file system or the
// user's rights do not allow on the new file is passed over, as a change of
// owner that is not allowed is; false on any other failure.
bool CopyAttributes(const std::string& from, int to, const SaveCalls& calls);

}  // namespace gv
