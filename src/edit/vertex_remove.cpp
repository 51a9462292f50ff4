#include "edit/vertex_remove.h"

#include <algorithm>
#include <vector>

#include "edit/face_compaction.h"
#include "edit/vertex_st_pairs.h"

namespace gv {

namespace {

// One pass: pairs are collected from each triangle before its corners are
// renamed, and the texture points of renamed corners are replaced afterwards,
// so every lookup sees the pairs of the whole stream as they were.
void WeldFaces(ObjectRecord& object, uint32_t v, uint32_t target) {
    struct Corner {
        FaceView triangle;
        int k;
    };
    StPairs pairs;
    std::vector<Corner> renamed;
    const uint32_t renamedTo = target > v ? target - 1 : target;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        const bool triangle = face.type() == FACE_TRIANGLE;
        if (triangle && (face.vertex(0) == v || face.vertex(1) == v || face.vertex(2) == v))
            pairs.Collect(face, v, target);
        for (int k = 0; k < face.vertexCount(); ++k) {
            uint32_t& vertex = face.vertex(k);
            if (vertex == v) {
                vertex = renamedTo;
                if (triangle) renamed.push_back({face, k});
            } else if (vertex > v) {
                --vertex;
            }
        }
    });
    for (const Corner& corner : renamed) pairs.CarryAcross(corner.triangle.s(corner.k), corner.triangle.t(corner.k));
}

void DeleteFacesOn(ObjectRecord& object, uint32_t v) {
    CompactFaces(object, [&](FaceView face, const FacePlace&) {
        for (int k = 0; k < face.vertexCount(); ++k)
            if (face.vertex(k) == v) return false;
        for (int k = 0; k < face.vertexCount(); ++k)
            if (face.vertex(k) > v) --face.vertex(k);
        return true;
    });
}

// The slot left free at the end is cleared, so a vertex added there later is
// neither hidden nor selected by a flag of the vertex that moved out.
void CloseVertexGap(ObjectRecord& object, int v) {
    const int count = static_cast<int>(object.vertexCount);
    std::copy(object.vertices.begin() + v + 1, object.vertices.begin() + count, object.vertices.begin() + v);
    std::copy(object.vertexSelected.begin() + v + 1, object.vertexSelected.begin() + count,
              object.vertexSelected.begin() + v);
    std::copy(object.vertexHidden.begin() + v + 1, object.vertexHidden.begin() + count,
              object.vertexHidden.begin() + v);
    object.vertexSelected[count - 1] = 0;
    object.vertexHidden[count - 1] = 0;
    object.vertexCount = static_cast<uint32_t>(count - 1);
}

void RemoveRelativeVertex(ObjectRecord& object, int32_t v) {
    int kept = 0;
    for (int r = 0; r < object.relativeVertexCount; ++r) {
        RelativeVertex entry = object.relativeVertices[r];
        if (entry.vertex == v) continue;
        if (entry.vertex > v) --entry.vertex;
        object.relativeVertices[kept++] = entry;
    }
    object.relativeVertexCount = kept;
}

void RemoveVertexFromCheckedStream(ObjectRecord& object, int v, int target) {
    if (target >= 0)
        WeldFaces(object, static_cast<uint32_t>(v), static_cast<uint32_t>(target));
    else
        DeleteFacesOn(object, static_cast<uint32_t>(v));
    CloseVertexGap(object, v);
    RemoveRelativeVertex(object, v);
}

}  // namespace

bool RemoveVertex(ObjectRecord& object, int v, int target, Messages& messages) {
    const int count = static_cast<int>(object.vertexCount);
    if (v < 0 || v >= count || target < -1 || target >= count || target == v) return false;
    if (!CheckFaceStream(object, messages)) return false;
    RemoveVertexFromCheckedStream(object, v, target);
    return true;
}

}  // namespace gv
