/*
 * Splits the triangles along an edge in two phases. Planning collects the affected faces and
 * checks that the additions fit, without altering any face; only then are the triangles cut and
 * their second halves appended. Breaking an edge puts the creation of the midpoint vertex between
 * the two phases, so a refusal leaves no stray vertex behind.
 */
#include "edit/edge_split.h"

#include <optional>
#include <vector>

#include "edit/edge_corners.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

// The visible triangles on the edge, by position, and the corners holding it.
struct EdgeFace {
    // Start of the record in the face stream, counted in words.
    size_t position;
    EdgeCorners corners;
};

// Nothing, after the fatal message, on a broken stream.
std::optional<std::vector<EdgeFace>> FacesOnEdge(const ObjectRecord& object, int a, int b, Messages& messages) {
    std::vector<EdgeFace> found;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return;
        const EdgeCorners corners = FindEdgeCorners(face, a, b);
        if (corners.found()) found.push_back({place.position, corners});
    });
    if (!ReportWalk(walk, messages)) return std::nullopt;
    return found;
}

// An odd sum rounds down: 3 and 4 give 3, while -3 and -4 give -4.
int32_t Midpoint(int32_t p, int32_t q) { return WrapAdd(p, q) >> 1; }

// The faces on the edge and the end of the stream, once the split is known
// to fit in the face table; nothing (after its message) otherwise.
struct EdgeSplit {
    std::vector<EdgeFace> faces;
    size_t end = 0;
};

std::optional<EdgeSplit> PlanSplit(ObjectRecord& object, int a, int b, Messages& messages) {
    auto faces = FacesOnEdge(object, a, b, messages);
    if (!faces) return std::nullopt;
    const auto end = countFaces(object, messages);
    if (!end) return std::nullopt;
    // Each triangle on the edge becomes two, so the table grows by one face per triangle found.
    if (object.stats.faceCount + int(faces->size()) > MAX_FACES) {
        messages.ShowMessage(text::TOO_MANY_FACES);
        return std::nullopt;
    }
    return EdgeSplit{std::move(*faces), *end};
}

// With corners (5, 6, 7), edge 5-6 and m = 9, the appended copy is (5, 9, 7) and the original
// becomes (9, 6, 7). Replacing corners in place keeps the winding of both halves.
void Split(ObjectRecord& object, EdgeSplit& split, int m, Messages& messages) {
    for (const EdgeFace& edge : split.faces) {
        FaceView face(&object.faces[edge.position], TRIANGLE_LAYOUT);
        const int ia = edge.corners.a, ib = edge.corners.b;
        // The midpoints and the copy are taken before the original is edited, because they need
        // both of its old corners.
        const int32_t ms = Midpoint(face.s(ia), face.s(ib)), mt = Midpoint(face.t(ia), face.t(ib));
        uint32_t appended[TRIANGLE_LAYOUT.words];
        std::copy(face.words(), face.words() + TRIANGLE_LAYOUT.words, appended);
        FaceView copy(appended, TRIANGLE_LAYOUT);
        copy.vertex(ib) = uint32_t(m);
        copy.s(ib) = ms;
        copy.t(ib) = mt;
        face.vertex(ia) = uint32_t(m);
        face.s(ia) = ms;
        face.t(ia) = mt;
        AppendFaceRecord(object, split.end, appended);
    }
    countFaces(object, messages);
}

}  // namespace

// The index m is written into the faces as given, so the vertex must already exist.
bool SplitEdge(ObjectRecord& object, int a, int b, int m, Messages& messages) {
    auto split = PlanSplit(object, a, b, messages);
    if (!split) return false;
    Split(object, *split, m, messages);
    return true;
}

bool BreakEdge(ObjectRecord& object, EdgePick edge, Messages& messages) {
    if (!edge.found() || uint32_t(edge.a) >= object.vertexCount || uint32_t(edge.b) >= object.vertexCount)
        return false;
    // An edge with no visible triangle still yields a plan, an empty one, and the new vertex is
    // then added alone.
    auto split = PlanSplit(object, edge.a, edge.b, messages);
    if (!split) return false;
    if (object.vertexCount >= MAX_VERTICES) {
        messages.ShowMessage(text::TOO_MANY_VERTICES);
        return false;
    }
    const Vertex& p = object.vertices[edge.a];
    const Vertex& q = object.vertices[edge.b];
    const int m = int(object.vertexCount);
    AppendVertex(object, Vertex{Midpoint(p.x, q.x), Midpoint(p.y, q.y), Midpoint(p.z, q.z), 0, 0, 0});
    object.vertexSelected[m] = 1;
    object.vertexHidden[m] = 0;
    Split(object, *split, m, messages);
    return true;
}

}  // namespace gv
