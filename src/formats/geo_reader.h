#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The texture name is one word of at most this many characters.
inline constexpr size_t GEO_MAX_TEXTURE_NAME = 50;

// Appends the object of a GEO file (version 1 or 3) to `object`, vertex
// indices and relative vertices offset by the old vertex count. Version 3
// replaces the flags, the texture name and the shadow; version 1 clears the
// flags, computes normals and places the new faces' texture points (Y).
// A version-3 file ends with its "0" line; without it the file was cut.
// False after the message on a bad file ("Not a valid .GEO file.", a
// capacity, "Unhandled file type!", "Function under construction..." for
// version 4); the record may then be half-written, so use it through
// LoadObjectFile/LoadObjectBytes.
bool ReadGeo(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The GEO reader with its limits, for LoadObjectFile.
const ObjectFormat& GeoFormat();

}  // namespace gv
