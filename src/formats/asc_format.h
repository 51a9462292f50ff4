#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Appends every tri-mesh of a 3D Studio ASCII file to `object`: positions and
// white triangles, normals zero, texture points (0, 0); clears the flags.
// Named objects that are not meshes (cameras, lights) are passed over. False
// after "Cannot load file." (or a capacity) when the file holds no tri-mesh,
// is cut, or names a vertex a mesh does not have; use it through
// LoadObjectFile/LoadObjectBytes.
bool ReadAsc(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The ASCII reader with its limits, for LoadObjectFile.
const ObjectFormat& AscFormat();

// One tri-mesh of all vertices and all triangles (CR LF line ends); sprites,
// lines and everything after an unknown record are left out.
std::string EncodeAsc(const ObjectRecord& object);

// Writes atomically; "Cannot write file." when that fails.
bool WriteAsc(const std::string& path, const ObjectRecord& object, Messages& messages);

}  // namespace gv
