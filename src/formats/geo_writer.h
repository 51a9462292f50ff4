#pragma once
#include <string>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The object as GEO version 3 text (CR LF line ends). An unknown record in
// the face stream ends the face part.
std::string EncodeGeo(const ObjectRecord& object);

// Writes atomically; "Cannot write file." when that fails, and
// "Unhandled face type!" (after writing) when the face part was cut short.
bool WriteGeo(const std::string& path, const ObjectRecord& object, Messages& messages);

}  // namespace gv
