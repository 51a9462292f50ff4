#pragma once
#include <cstdint>
#include <span>

#include "model/object.h"

// Closing many gaps in the vertex table at once. newIndex holds, for every
// vertex below vertexCount, its new index (in increasing order) or
// VERTEX_GONE.
namespace gv {

inline constexpr int32_t VERTEX_GONE = -1;

// Moves the kept vertices down with their flags and sets vertexCount to
// newCount; the slots left free at the end get cleared flags.
void CloseVertexGaps(ObjectRecord& object, std::span<const int32_t> newIndex, int32_t newCount);

// Drops the relative vertices of removed vertices, keeping the order of the
// rest, and renumbers the others.
void RenumberRelativeVertices(ObjectRecord& object, std::span<const int32_t> newIndex);

}  // namespace gv
