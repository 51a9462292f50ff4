/*
 * Splits the selected faces off by appending one vertex copy per corner and pointing that corner
 * at its copy. A first walk counts the space needed under the same conditions, which lets the
 * second walk write without bounds checks. Originals that lost their last face are then deleted,
 * and the selection is rebuilt from the faces because the indices have shifted by then.
 */
#include "edit/vertex_duplicate.h"

#include <vector>

#include "edit/face_compaction.h"
#include "edit/vertex_delete.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// The first relative-vertex entry of each vertex, or -1.
std::vector<int> FirstRelativeEntries(const ObjectRecord& object) {
    std::vector<int> first(MAX_VERTICES, -1);
    // Running from the last entry to the first lets the lowest one win: with entries 2 and 5 on
    // the same vertex, 2 remains.
    for (int r = object.relativeVertexCount - 1; r >= 0; --r) first[object.relativeVertices[r].vertex] = r;
    return first;
}

bool CopiesFit(const ObjectRecord& object, const std::vector<int>& firstRelative, Messages& messages) {
    int vertices = 0, relatives = 0;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (!object.faceSelected[place.index]) return;
        // Corners are counted, not distinct vertices: two selected triangles sharing an edge use 4
        // vertices but need 6 copies. Originals that will be deleted later give no room back here.
        vertices += face.vertexCount();
        for (int k = 0; k < face.vertexCount(); ++k) relatives += firstRelative[face.vertex(k)] >= 0;
    });
    if (static_cast<int>(object.vertexCount) + vertices > MAX_VERTICES) {
        messages.ShowMessage(text::TOO_MANY_VERTICES);
        return false;
    }
    if (object.relativeVertexCount + relatives > MAX_RELATIVE_VERTICES) {
        messages.ShowMessage(text::TOO_MANY_RELATIVE_VERTICES);
        return false;
    }
    return true;
}

void SelectVerticesOfSelectedFaces(ObjectRecord& object) {
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (!object.faceSelected[place.index]) return;
        for (int k = 0; k < face.vertexCount(); ++k) object.vertexSelected[face.vertex(k)] = 1;
    });
}

}  // namespace

bool DuplicateVertices(ObjectRecord& object, Messages& messages) {
    if (!CheckFaceStream(object, messages)) return false;
    const std::vector<int> firstRelative = FirstRelativeEntries(object);
    if (!CopiesFit(object, firstRelative, messages)) return false;

    object.vertexSelected.fill(0);
    uint32_t count = object.vertexCount;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (!object.faceSelected[place.index]) return;
        for (int k = 0; k < face.vertexCount(); ++k) {
            // Each corner is read once, before it is overwritten, so this is an index from before
            // the copying and a valid key for firstRelative.
            const uint32_t old = face.vertex(k);
            if (firstRelative[old] >= 0) {
                RelativeVertex copy = object.relativeVertices[firstRelative[old]];
                copy.vertex = static_cast<int32_t>(count);
                object.relativeVertices[object.relativeVertexCount++] = copy;
            }
            object.vertexSelected[count] = 1;
            // The copy is visible even when its original is hidden.
            object.vertexHidden[count] = 0;
            object.vertices[count] = object.vertices[old];
            face.vertex(k) = count++;
        }
    });
    const int created = static_cast<int>(count - object.vertexCount);
    if (created > 0) messages.ShowMessage(text::VerticesCreated(created));
    // The count must rise before the cleanup, which treats only slots below it as vertices. It
    // waits until here because the line computing created needs the old value.
    object.vertexCount = count;
    // This runs even when no face was selected and nothing was copied. It drops no face, since
    // only vertices without a face go.
    DeleteUnusedVertices(object, messages);
    SelectVerticesOfSelectedFaces(object);
    return true;
}

}  // namespace gv
