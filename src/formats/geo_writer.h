#pragma once
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The object as GEO version 3 text (CR LF line ends). An unknown record in
// the face stream ends the face part.
std::string EncodeGeo(const ObjectRecord& object);

// A name that the GEO reader reads back as it is: one word, not too long.
bool GeoCanStoreTextureName(std::string_view name);

// Writes atomically; "Texture name cannot be stored in a .GEO file." (writing
// nothing) for a name GEO cannot hold, "Cannot write file." when writing fails, and
// "Unhandled face type!" (after writing) when the face part was cut short.
bool WriteGeo(const std::string& path, const ObjectRecord& object, Messages& messages);

}  // namespace gv
