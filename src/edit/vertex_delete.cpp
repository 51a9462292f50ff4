/*
 * Deletes vertices by way of one table of new indices, built from the selection before anything is
 * written. The face stream, the vertex table and the relative vertices are then all rewritten from
 * that table. The deletion of unused vertices only prepares a selection, everything minus what the
 * faces use, and hands it to the same routine.
 */
#include "edit/vertex_delete.h"

#include <vector>

#include "edit/face_compaction.h"
#include "edit/vertex_renumber.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// New index of every vertex, VERTEX_GONE for the selected ones.
std::vector<int32_t> IndicesWithoutSelected(const ObjectRecord& object) {
    // With five vertices and 1 and 3 selected, the table is 0, -1, 1, -1, 2: survivors keep their
    // order and close up.
    std::vector<int32_t> newIndex(object.vertexCount);
    int32_t next = 0;
    for (uint32_t i = 0; i < object.vertexCount; ++i) newIndex[i] = object.vertexSelected[i] ? VERTEX_GONE : next++;
    return newIndex;
}

void RenumberFaces(ObjectRecord& object, const std::vector<int32_t>& newIndex) {
    CompactFaces(object, [&](FaceView face, const FacePlace&) {
        // All corners are tested before any is renamed, so a dropped face is never half renumbered
        // and VERTEX_GONE is never cast to an index.
        for (int k = 0; k < face.vertexCount(); ++k)
            if (newIndex[face.vertex(k)] == VERTEX_GONE) return false;
        for (int k = 0; k < face.vertexCount(); ++k) face.vertex(k) = static_cast<uint32_t>(newIndex[face.vertex(k)]);
        return true;
    });
}

}  // namespace

// The same result as removing the selected vertices one by one from the top,
// in one pass over the stream and the tables.
int DeleteVertices(ObjectRecord& object, Messages& messages) {
    const std::vector<int32_t> newIndex = IndicesWithoutSelected(object);
    int32_t kept = 0;
    for (int32_t to : newIndex) kept += to != VERTEX_GONE;
    const int removed = static_cast<int>(object.vertexCount) - kept;
    if (removed == 0) return 0;
    // This comes before the first write, so a bad stream leaves selection and tables as they were.
    if (!CheckFaceStream(object, messages)) return 0;
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        if (newIndex[i] == VERTEX_GONE) object.vertexSelected[i] = 0;
    RenumberFaces(object, newIndex);
    CloseVertexGaps(object, newIndex, kept);
    RenumberRelativeVertices(object, newIndex);
    return removed;
}

int DeleteUnusedVertices(ObjectRecord& object, Messages& messages) {
    if (!CheckFaceStream(object, messages)) return 0;
    object.vertexSelected.fill(1);
    // The walk has no selection test: one use by any face keeps a vertex.
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        for (int k = 0; k < face.vertexCount(); ++k) object.vertexSelected[face.vertex(k)] = 0;
    });
    const int removed = DeleteVertices(object, messages);
    if (removed >= 1) messages.ShowMessage(text::VerticesDeleted(removed));
    return removed;
}

}  // namespace gv
