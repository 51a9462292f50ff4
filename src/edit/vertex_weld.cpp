#include "edit/vertex_weld.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "edit/face_compaction.h"
#include "edit/face_operations.h"
#include "edit/vertex_remove.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// The pair test without the edge condition.
struct PairTest {
    double maxSquaredDistance;
    bool anyAngle;
    double minCosine;

    bool Passes(const Vertex& a, const Vertex& b) const {
        const double dx = WrapSub(b.x, a.x), dy = WrapSub(b.y, a.y), dz = WrapSub(b.z, a.z);
        if (dx * dx + dy * dy + dz * dz > maxSquaredDistance) return false;
        if (anyAngle) return true;
        constexpr double UNIT_SQUARED = 4294967296.0;  // 2^32, unit normals are 65536 long
        const double cosine = (double(a.nx) * b.nx + double(a.ny) * b.ny + double(a.nz) * b.nz) / UNIT_SQUARED;
        return cosine >= minCosine;
    }
};

PairTest MakePairTest(float minDistance, float maxAngle) {
    const double angle = std::min(std::fabs(double(maxAngle)), 180.0);
    return {double(minDistance) * double(minDistance), angle >= 180.0, std::cos(angle * std::numbers::pi / 180.0)};
}

// The lines and triangles on each vertex, by stream position. Welding keeps
// every record where it is until the degenerate faces are removed, so the
// positions stay valid; a weld hands j's faces to i.
class FacesOnVertex {
public:
    explicit FacesOnVertex(const ObjectRecord& object) : lists(object.vertexCount) {
        ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
            if (face.type() == FACE_SPRITE) return;
            for (int k = 0; k < face.vertexCount(); ++k) {
                auto& list = lists[face.vertex(k)];
                if (list.empty() || list.back() != place.position) list.push_back(place.position);
            }
        });
    }

    bool Joined(const FaceStream& stream, uint32_t i, uint32_t j) const {
        return std::any_of(lists[i].begin(), lists[i].end(), [&](size_t position) {
            const ConstFaceView face(&stream[position], *LayoutOf(stream[position]));
            bool hasI = false, hasJ = false;
            for (int k = 0; k < face.vertexCount(); ++k) {
                hasI = hasI || face.vertex(k) == i;
                hasJ = hasJ || face.vertex(k) == j;
            }
            return hasI && hasJ;
        });
    }

    void Weld(uint32_t j, uint32_t i) {
        lists[i].insert(lists[i].end(), lists[j].begin(), lists[j].end());
        lists.erase(lists.begin() + j);
    }

private:
    std::vector<std::vector<size_t>> lists;
};

void MoveToMidpoint(Vertex& i, const Vertex& j) {
    i.x = WrapAdd(i.x, WrapSub(j.x, i.x) >> 1);
    i.y = WrapAdd(i.y, WrapSub(j.y, i.y) >> 1);
    i.z = WrapAdd(i.z, WrapSub(j.z, i.z) >> 1);
}

void RemoveDegenerateFaces(ObjectRecord& object) {
    CompactFaces(object, [](FaceView face, const FacePlace&) {
        if (face.type() == FACE_TRIANGLE) return face.vertex(0) != face.vertex(1) && face.vertex(1) != face.vertex(2);
        if (face.type() == FACE_LINE) return face.vertex(0) != face.vertex(1);
        return true;
    });
}

}  // namespace

void WeldByDistance(ObjectRecord& object, float minDistance, float maxAngle, bool centerNewCoords, bool edgesOnly,
                    Messages& messages) {
    if (!CheckFaceStream(object, messages)) return;
    const PairTest test = MakePairTest(minDistance, maxAngle);
    const uint32_t before = object.vertexCount;
    std::optional<FacesOnVertex> faces;
    if (edgesOnly) faces.emplace(object);
    // Both bounds are re-read after every weld; a welded j is followed by the
    // vertex that moved into its slot. i never changes its selection here.
    for (uint32_t i = 0; i + 1 < object.vertexCount; ++i) {
        if (!object.vertexSelected[i]) continue;
        for (uint32_t j = i + 1; j < object.vertexCount;) {
            if (!object.vertexSelected[j] || !test.Passes(object.vertices[i], object.vertices[j]) ||
                (faces && !faces->Joined(object.faces, i, j))) {
                ++j;
                continue;
            }
            object.vertexSelected[j] = 0;
            if (centerNewCoords) MoveToMidpoint(object.vertices[i], object.vertices[j]);
            if (faces) faces->Weld(j, i);
            RemoveVertexFromCheckedStream(object, static_cast<int>(j), static_cast<int>(i));
        }
    }
    RemoveDegenerateFaces(object);
    const int deleted = static_cast<int>(before - object.vertexCount);
    if (deleted >= 1) messages.ShowMessage(text::VerticesDeleted(deleted));
    DeleteInvalidFaces(object, messages);
}

}  // namespace gv
