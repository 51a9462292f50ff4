#include "edit/vertex_remove.h"

#include <algorithm>
#include <vector>

#include "edit/face_compaction.h"

namespace gv {

namespace {

// At most this many texture-point pairs are carried across by one weld.
constexpr int MAX_ST_PAIRS = 31;

struct StPair {
    int32_t s0, t0, s1, t1;
};

// The ordered corner pairs a weld looks at, in the order it looks.
constexpr int CORNER_PAIRS[6][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 2}, {2, 0}};

void CollectPairs(ConstFaceView triangle, uint32_t v, uint32_t target, std::vector<StPair>& pairs) {
    for (const auto& [a, b] : CORNER_PAIRS) {
        if (pairs.size() >= MAX_ST_PAIRS) return;
        if (triangle.vertex(a) == v && triangle.vertex(b) == target)
            pairs.push_back({triangle.s(a), triangle.t(a), triangle.s(b), triangle.t(b)});
    }
}

// One pass: pairs are collected from each triangle before its corners are
// renamed, and the texture points of renamed corners are replaced afterwards,
// so every lookup sees the pairs of the whole stream as they were.
void WeldFaces(ObjectRecord& object, uint32_t v, uint32_t target) {
    std::vector<StPair> pairs;
    std::vector<int32_t*> renamedSts;
    const uint32_t renamed = target > v ? target - 1 : target;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        const bool triangle = face.type() == FACE_TRIANGLE;
        if (triangle) CollectPairs(face, v, target, pairs);
        for (int k = 0; k < face.vertexCount(); ++k) {
            uint32_t& vertex = face.vertex(k);
            if (vertex == v) {
                vertex = renamed;
                if (triangle) renamedSts.push_back(&face.s(k));
            } else if (vertex > v) {
                --vertex;
            }
        }
    });
    for (int32_t* st : renamedSts) {
        const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                       [&](const StPair& p) { return p.s0 == st[0] && p.t0 == st[1]; });
        if (pair == pairs.end()) continue;
        st[0] = pair->s1;
        st[1] = pair->t1;
    }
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

}  // namespace

void RemoveVertexFromCheckedStream(ObjectRecord& object, int v, int target) {
    if (target >= 0)
        WeldFaces(object, static_cast<uint32_t>(v), static_cast<uint32_t>(target));
    else
        DeleteFacesOn(object, static_cast<uint32_t>(v));
    CloseVertexGap(object, v);
    RemoveRelativeVertex(object, v);
}

bool RemoveVertex(ObjectRecord& object, int v, int target, Messages& messages) {
    const int count = static_cast<int>(object.vertexCount);
    if (v < 0 || v >= count || target < -1 || target >= count || target == v) return false;
    if (!CheckFaceStream(object, messages)) return false;
    RemoveVertexFromCheckedStream(object, v, target);
    return true;
}

}  // namespace gv
