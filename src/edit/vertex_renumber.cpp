/*
 * Applies a table of new indices to the vertex table and to the relative vertices, compacting both
 * in place. The write position never passes the read position, so no buffer is needed.
 */
#include "edit/vertex_renumber.h"

namespace gv {

void CloseVertexGaps(ObjectRecord& object, std::span<const int32_t> newIndex, int32_t newCount) {
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const int32_t to = newIndex[i];
        if (to == VERTEX_GONE || to == static_cast<int32_t>(i)) continue;
        // This relies on increasing new indices: with 0, -1, 1, -1, 2, slot 2 moves to 1 and then
        // slot 4 to 2, overwriting only slots already handled.
        object.vertices[to] = object.vertices[i];
        object.vertexSelected[to] = object.vertexSelected[i];
        object.vertexHidden[to] = object.vertexHidden[i];
    }
    for (uint32_t i = static_cast<uint32_t>(newCount); i < object.vertexCount; ++i) {
        object.vertexSelected[i] = 0;
        object.vertexHidden[i] = 0;
    }
    object.vertexCount = static_cast<uint32_t>(newCount);
}

void RenumberRelativeVertices(ObjectRecord& object, std::span<const int32_t> newIndex) {
    int kept = 0;
    for (int r = 0; r < object.relativeVertexCount; ++r) {
        RelativeVertex entry = object.relativeVertices[r];
        // The entry's vertex is used as an index unchecked, so it must lie within newIndex.
        if (newIndex[entry.vertex] == VERTEX_GONE) continue;
        entry.vertex = newIndex[entry.vertex];
        object.relativeVertices[kept++] = entry;
    }
    object.relativeVertexCount = kept;
}

}  // namespace gv
