/*
 * Adds vertices and face records at the end of their tables, testing capacity before writing.
 */
#include "model/object_append.h"

#include <algorithm>

namespace gv {

bool AppendVertex(ObjectRecord& object, const Vertex& vertex) {
    if (object.vertexCount >= MAX_VERTICES) return false;
    object.vertices[object.vertexCount++] = vertex;
    return true;
}

bool AppendFaceRecord(ObjectRecord& object, size_t& end, std::span<const uint32_t> record) {
    if (object.stats.faceCount >= MAX_FACES) return false;
    // The extra word is for the new end word: 8000 triangles of 11 words plus 1 fill the 88001
    // words exactly.
    if (end + record.size() + 1 > object.faces.size()) return false;
    std::copy(record.begin(), record.end(), object.faces.begin() + static_cast<ptrdiff_t>(end));
    end += record.size();
    object.faces[end] = FACE_END;
    ++object.stats.faceCount;
    return true;
}

}  // namespace gv
