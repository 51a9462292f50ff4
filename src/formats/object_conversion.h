#pragma once
#include <string>

#include "formats/conversion_keywords.h"
#include "model/messages.h"

namespace gv {

// Converts the object file at `path` in place to GEO (TO_GEO) or OBX
// (TO_OBX), reading it by its first bytes as OBX, GEO or 3D Studio. The new
// file replaces the old one atomically. True when the file holds the asked
// format afterwards, also when it already did ("File is already ...", after
// it was read as a sound file); false after the messages otherwise, the file
// untouched.
bool ConvertObjectFile(ConversionKeyword target, const std::string& path, Messages& messages);

}  // namespace gv
