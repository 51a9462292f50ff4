#include "edit/vertex_weld.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "edit/face_compaction.h"
#include "edit/face_operations.h"
#include "edit/vertex_renumber.h"
#include "edit/vertex_st_pairs.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// The pair test without the edge condition.
struct PairTest {
    double maxSquaredDistance;
    bool anyAngle;
    double minCosine;

    bool Passes(const Vertex& a, const Vertex& b) const {
        // Most pairs are far apart along x alone; adding squares never
        // lowers the sum, so this early rejection decides the same.
        const double dx = WrapSub(b.x, a.x);
        if (!(dx * dx <= maxSquaredDistance)) return false;
        const double dy = WrapSub(b.y, a.y), dz = WrapSub(b.z, a.z);
        if (!(dx * dx + dy * dy + dz * dz <= maxSquaredDistance)) return false;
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

// A run of welds as a series of vertex removals would make them, without a
// walk of the whole stream per weld. During the run faces keep the vertex
// numbers of its start and a welded vertex stays in its slot, unselected, so
// the pair loop skips it as it would skip the vertex that moved into a closed
// gap; the stream and tables are renumbered once at the end. Each vertex
// knows the records (stream positions) that use it, so a weld visits only
// the faces of the vertex it removes. Records do not move until the end.
class WeldRun {
public:
    explicit WeldRun(ObjectRecord& object) : object(object), faces(object.vertexCount), gone(object.vertexCount) {
        ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
            for (int k = 0; k < face.vertexCount(); ++k) {
                auto& list = faces[face.vertex(k)];
                if (list.empty() || list.back() != place.position) list.push_back(place.position);
            }
        });
    }

    // A line or triangle uses both i and j.
    bool Joined(uint32_t i, uint32_t j) const {
        const auto& shorter = faces[i].size() < faces[j].size() ? faces[i] : faces[j];
        return std::any_of(shorter.begin(), shorter.end(), [&](size_t position) {
            const ConstFaceView face = View(position);
            bool hasI = false, hasJ = false;
            for (int k = 0; k < face.vertexCount(); ++k) {
                hasI = hasI || face.vertex(k) == i;
                hasJ = hasJ || face.vertex(k) == j;
            }
            return hasI && hasJ;
        });
    }

    // Redirects j's faces to i. A welded triangle corner takes over the
    // texture point that i has beside it in a shared triangle: the pairs are
    // taken from the triangles on j in stream order before any corner moves.
    void Weld(uint32_t j, uint32_t i) {
        auto& onJ = faces[j];
        std::sort(onJ.begin(), onJ.end());
        onJ.erase(std::unique(onJ.begin(), onJ.end()), onJ.end());
        pairs.Clear();
        for (size_t position : onJ)
            if (object.faces[position] == FACE_TRIANGLE) pairs.Collect(View(position), j, i);
        for (size_t position : onJ) Redirect(View(position), j, i);
        faces[i].insert(faces[i].end(), onJ.begin(), onJ.end());
        std::vector<size_t>().swap(onJ);
        gone[j] = true;
    }

    // Renumbers everything once, dropping the triangles with corner 0 equal
    // to corner 1 or corner 1 equal to corner 2 and the lines with equal ends.
    void Finish() {
        std::vector<int32_t> newIndex(gone.size());
        int32_t next = 0;
        for (size_t v = 0; v < gone.size(); ++v) newIndex[v] = gone[v] ? VERTEX_GONE : next++;
        CompactFaces(object, [&](FaceView face, const FacePlace&) {
            for (int k = 0; k < face.vertexCount(); ++k) face.vertex(k) = uint32_t(newIndex[face.vertex(k)]);
            if (face.type() == FACE_TRIANGLE)
                return face.vertex(0) != face.vertex(1) && face.vertex(1) != face.vertex(2);
            if (face.type() == FACE_LINE) return face.vertex(0) != face.vertex(1);
            return true;
        });
        CloseVertexGaps(object, newIndex, next);
        RenumberRelativeVertices(object, newIndex);
    }

private:
    FaceView View(size_t position) const { return *FaceAt(object.faces, position); }

    void Redirect(FaceView face, uint32_t j, uint32_t i) const {
        for (int k = 0; k < face.vertexCount(); ++k) {
            if (face.vertex(k) != j) continue;
            face.vertex(k) = i;
            if (face.type() == FACE_TRIANGLE) pairs.CarryAcross(face.s(k), face.t(k));
        }
    }

    ObjectRecord& object;
    std::vector<std::vector<size_t>> faces;
    std::vector<bool> gone;
    StPairs pairs;
};

void MoveToMidpoint(Vertex& i, const Vertex& j) {
    i.x = WrapAdd(i.x, WrapSub(j.x, i.x) >> 1);
    i.y = WrapAdd(i.y, WrapSub(j.y, i.y) >> 1);
    i.z = WrapAdd(i.z, WrapSub(j.z, i.z) >> 1);
}

}  // namespace

void WeldByDistance(ObjectRecord& object, float minDistance, float maxAngle, bool centerNewCoords, bool edgesOnly,
                    Messages& messages) {
    if (!CheckFaceStream(object, messages)) return;
    const PairTest test = MakePairTest(minDistance, maxAngle);
    const uint32_t count = object.vertexCount;
    WeldRun run(object);
    // Only j is ever welded, and it loses its selection first, so both loops
    // pass over welded vertices; i keeps its selection throughout.
    for (uint32_t i = 0; i < count; ++i) {
        if (!object.vertexSelected[i]) continue;
        for (uint32_t j = i + 1; j < count; ++j) {
            if (!object.vertexSelected[j] || !test.Passes(object.vertices[i], object.vertices[j])) continue;
            if (edgesOnly && !run.Joined(i, j)) continue;
            object.vertexSelected[j] = 0;
            if (centerNewCoords) MoveToMidpoint(object.vertices[i], object.vertices[j]);
            run.Weld(j, i);
        }
    }
    run.Finish();
    const int deleted = static_cast<int>(count - object.vertexCount);
    if (deleted >= 1) messages.ShowMessage(text::VerticesDeleted(deleted));
    DeleteInvalidFaces(object, messages);
}

}  // namespace gv
