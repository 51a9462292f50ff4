#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "interchange/imported_mesh.h"

namespace gv {

// The importer's answer to the editor: "GVHB", version, counts, then the
// vertex, triangle and material arrays and two strings, all little-endian.
inline constexpr uint32_t HAND_BACK_VERSION = 1;
// The largest answer read: room for models far over the capacities, which
// the editor offers to simplify.
inline constexpr size_t MAX_HAND_BACK_BYTES = size_t(512) << 20;

std::vector<uint8_t> WriteHandBack(const ImportedMesh& mesh);

// Checks every count against the size, every index against its table and
// every number for NaN and infinity; the reason when the bytes are no answer.
std::variant<ImportedMesh, std::string> ReadHandBack(std::span<const uint8_t> bytes);

}  // namespace gv
