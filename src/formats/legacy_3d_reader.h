#pragma once
#include <cstdint>
#include <span>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Append the object of a 3D1 or 3D2 file to `object`: 16-bit positions,
// polygons as triangle fans on the sides that exist, two-index records as
// lines; white faces, texture points (0, 0), no normals. A 3D2 file is read
// to its end and must end with its end mark (255). False after "Cannot load file." (or a
// capacity) on a cut file or an index past the vertices; use them through
// LoadObjectFile/LoadObjectBytes.
bool Read3d1(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);
bool Read3d2(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The readers with their limits, for LoadObjectFile.
const ObjectFormat& Format3d1();
const ObjectFormat& Format3d2();

}  // namespace gv
