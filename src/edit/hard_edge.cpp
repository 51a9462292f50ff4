/*
 * Splits the ends of an edge so that the visible triangles on it stop sharing vertices there.
 * HardEdge first counts what the split will add and checks it against both table limits, then
 * walks the faces again and calls SplitCorner for the two ends in each triangle. SplitCorner
 * appends without checking for room, so the counting walk and the splitting walk must choose the
 * same faces and corners.
 */
#include "edit/hard_edge.h"

#include <optional>

#include "edit/face_normals.h"
#include "edit/vertex_delete.h"
#include "model/message_texts.h"
#include "model/vec_math.h"

namespace gv {

namespace {

int FirstRelativeEntry(const ObjectRecord& object, uint32_t vertex) {
    for (int i = 0; i < object.relativeVertexCount; ++i)
        if (object.relativeVertices[i].vertex == int32_t(vertex)) return i;
    return -1;
}

// Does the cyclic corner pair (k, k + 1) hold the edge, in either order?
bool PairOnEdge(ConstFaceView triangle, int k, int a, int b) {
    // The modulo closes the triangle: k = 2 tests corners 2 and 0.
    const uint32_t p = triangle.vertex(k), q = triangle.vertex((k + 1) % 3);
    return (p == uint32_t(a) && q == uint32_t(b)) || (p == uint32_t(b) && q == uint32_t(a));
}

struct Growth {
    int vertices = 0, relativeVertices = 0;
};

// Nothing, after the fatal message, on a broken stream.
std::optional<Growth> CountGrowth(const ObjectRecord& object, int a, int b, Messages& messages) {
    Growth growth;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
             if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return;
             for (int k = 0; k < 3; ++k) {
                 if (!PairOnEdge(face, k, a, b)) continue;
                 // The growth is per triangle, not per edge: two triangles on an edge add 4
                 // vertices, and 2 relative entries if one of its ends has such an entry.
                 growth.vertices += 2;
                 for (int corner : {k, (k + 1) % 3})
                     if (FirstRelativeEntry(object, face.vertex(corner)) >= 0) ++growth.relativeVertices;
                 // At most one pair per triangle is counted, even if a repeated vertex makes two
                 // pairs match; the splitting loop stops in the same way.
                 break;
             }
         });
    if (!ReportWalk(walk, messages)) return std::nullopt;
    return growth;
}

}  // namespace

void SplitCorner(ObjectRecord& object, FaceView triangle, int k) {
    const uint32_t o = triangle.vertex(k);
    const uint32_t n = object.vertexCount++;
    const int entry = FirstRelativeEntry(object, o);
    if (entry >= 0) {
        RelativeVertex copy = object.relativeVertices[entry];
        copy.vertex = int32_t(n);
        object.relativeVertices[object.relativeVertexCount++] = copy;
    }
    object.vertexSelected[n] = 1;
    object.vertexHidden[n] = 0;
    // Copied before o's normal is rewritten below, so the new vertex keeps the old normal.
    object.vertices[n] = object.vertices[o];
    triangle.vertex(k) = n;

    const FaceNormalCentre face = FaceNormalAndCentre(object, triangle);
    Vertex& old = object.vertices[o];
    const Vec3Fix toCorner = VecSub({old.x, old.y, old.z}, face.centre);
    Vec3Fix normal = face.normal;
    // A corner on the face's centre has no direction from it to add.
    if (toCorner != Vec3Fix{}) {
        const Vec3Fix unit = FixNormalize(toCorner);
        // The shift takes a quarter of each component, rounding down: 5 gives 1 and -5 gives -2.
        normal = VecAdd(normal, {unit.x >> 2, unit.y >> 2, unit.z >> 2});
    }
    // When several triangles are split at o, each call overwrites this normal and the last one's
    // stays.
    old.nx = normal.x;
    old.ny = normal.y;
    old.nz = normal.z;
}

void HardEdge(ObjectRecord& object, int a, int b, Messages& messages) {
    const std::optional<Growth> counted = CountGrowth(object, a, b, messages);
    if (!counted) return;
    const Growth& growth = *counted;
    if (growth.vertices == 0) return;
    if (object.vertexCount + growth.vertices > uint32_t(MAX_VERTICES)) {
        messages.ShowMessage(text::TOO_MANY_VERTICES);
        return;
    }
    if (object.relativeVertexCount + growth.relativeVertices > MAX_RELATIVE_VERTICES) {
        messages.ShowMessage(text::TOO_MANY_RELATIVE_VERTICES);
        return;
    }
    const uint32_t before = object.vertexCount;
    // CountGrowth has already walked this stream without error, so the result is not checked
    // again. Splitting changes vertex numbers in place and leaves the record lengths alone.
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return;
        for (int k = 0; k < 3; ++k) {
            if (!PairOnEdge(face, k, a, b)) continue;
            SplitCorner(object, face, k);
            SplitCorner(object, face, (k + 1) % 3);
            break;
        }
    });
    // Reported before the cleanup, which can lower vertexCount and would spoil the difference.
    messages.ShowMessage(text::VerticesCreated(int(object.vertexCount - before)));
    // The ends a and b can themselves go here once no face uses them, so a caller should not rely
    // on those numbers afterwards.
    DeleteUnusedVertices(object, messages);
}

}  // namespace gv
