#pragma once
#include <cstdint>
#include <span>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Appends the first triangle mesh of every object block of a 3D Studio file
// to `object`: white triangles, normals from the faces, texture points from
// the Y placement of the new faces. Every other chunk (materials, keyframer,
// mapping coordinates, matrices, cameras, lights) is skipped by its length.
// False after "Not a valid .3DS file." (or a capacity) on a bad or cut file;
// use it through LoadObjectFile/LoadObjectBytes.
bool Read3ds(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The 3D Studio reader with its limits, for LoadObjectFile.
const ObjectFormat& Studio3dsFormat();

}  // namespace gv
