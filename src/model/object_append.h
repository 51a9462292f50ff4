#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/object.h"

namespace gv {

// Growth of the object within its capacities, shared by the loaders and the
// edits. Each returns false and changes nothing when a table is full.

// Appends a vertex after vertexCount.
bool AppendVertex(ObjectRecord& object, const Vertex& vertex);

// Appends a face record (type word first) at `end`, the position of the end
// word, writes a new end word after it, advances `end` and stats.faceCount.
bool AppendFaceRecord(ObjectRecord& object, size_t& end, std::span<const uint32_t> record);

}  // namespace gv
