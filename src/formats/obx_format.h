#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

inline constexpr uint8_t OBX_SCRAMBLED = 27;

// Appends the object of an OBX file (plain or scrambled payload) to `object`,
// its vertex indices offset by the old vertex count; replaces the flags and
// the texture name. On a bad file it reports "Not a valid .OBX file." (or the
// capacity that a merge would pass) and returns false; the record may then be
// half-written, so use it through LoadObjectFile/LoadObjectBytes.
bool ReadObx(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages);

// The OBX reader with its limits, for LoadObjectFile.
const ObjectFormat& ObxFormat();

// The file's bytes; the editor writes tag 0 (plain).
std::vector<uint8_t> EncodeObx(const ObjectRecord& object, uint8_t scrambleTag = 0);

// Writes atomically; "Texture points cannot be stored in a .OBX file." (writing
// nothing) for points OBX cannot hold, "Cannot write file." when writing fails.
bool WriteObx(const std::string& path, const ObjectRecord& object, Messages& messages);

// OBX keeps texture points with ten more fraction bits in 32: points beyond
// about 2^21 cannot be stored.
bool ObxCanStoreTexturePoints(const ObjectRecord& object);

}  // namespace gv
