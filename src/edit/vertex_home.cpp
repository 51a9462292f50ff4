/*
 * Reorders the vertex table through a permutation. The list order gives the old index for each new
 * slot, and newIndex is its inverse. Vertices and hidden flags are gathered through the first,
 * while faces and relative vertices are renumbered through the second.
 */
#include "edit/vertex_home.h"

#include <algorithm>
#include <vector>

#include "edit/face_compaction.h"

namespace gv {

// Moving each selected vertex to slot 0, from the highest index down, is a
// stable partition: built here once instead of one shift per vertex.
void MoveVerticesHome(ObjectRecord& object, Messages& messages) {
    const uint32_t count = object.vertexCount;
    std::vector<uint32_t> order;
    order.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        if (object.vertexSelected[i]) order.push_back(i);
    // Without a selection the order would not change, so the stream is not even checked.
    if (order.empty()) return;
    if (!CheckFaceStream(object, messages)) return;
    for (uint32_t i = 0; i < count; ++i)
        if (!object.vertexSelected[i]) order.push_back(i);

    std::vector<uint32_t> newIndex(count);
    // Gathering goes through separate buffers because writing in place would overwrite slots still
    // to be read.
    std::vector<Vertex> vertices(count);
    std::vector<uint8_t> hidden(count);
    for (uint32_t to = 0; to < count; ++to) {
        // With five vertices and 1 and 3 selected, order is 1, 3, 0, 2, 4 and newIndex becomes 2,
        // 0, 3, 1, 4.
        newIndex[order[to]] = to;
        vertices[to] = object.vertices[order[to]];
        hidden[to] = object.vertexHidden[order[to]];
    }
    std::copy(vertices.begin(), vertices.end(), object.vertices.begin());
    std::copy(hidden.begin(), hidden.end(), object.vertexHidden.begin());
    std::fill(object.vertexSelected.begin(), object.vertexSelected.begin() + count, 0);

    ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        for (int k = 0; k < face.vertexCount(); ++k) face.vertex(k) = newIndex[face.vertex(k)];
    });
    for (int r = 0; r < object.relativeVertexCount; ++r) {
        int32_t& vertex = object.relativeVertices[r].vertex;
        vertex = static_cast<int32_t>(newIndex[vertex]);
    }
}

}  // namespace gv
