/*
 * Lays triangles out flat in the texture around a shared edge. PickTextureEdge finds the edge
 * nearest the given position and keeps its two vertices with their texture points. FlattenAtEdge
 * then gives those points to the other triangles on the same vertices, and UnfoldCorner places
 * each one's third point from its 3D shape. Stored texture points are 64ths of a texel, so picking
 * divides by 64 while unfolding works on the stored integers.
 */
#include "edit/flatten_faces.h"

#include "edit/edge_corners.h"
#include "model/message_texts.h"
#include "model/vec_math.h"
#include "view/vehicle_pick.h"

namespace gv {

namespace {

Vec3F PositionF(const ObjectRecord& object, uint32_t vertex) {
    const Vertex& v = object.vertices[vertex];
    return {float(v.x), float(v.y), float(v.z)};
}

Vec3F Minus(const Vec3F& p, const Vec3F& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vec3F Scaled(const Vec3F& v, double f) { return {float(v.x * f), float(v.y * f), float(v.z * f)}; }

struct TextureEdge {
    // Points into the face stream and serves as the picked face's identity, so it holds only while
    // the stream is not resized or reordered.
    uint32_t* triangle = nullptr;
    uint32_t a = 0, b = 0;  // vertices at the edge's corners, in the order tried
    int32_t sa = 0, ta = 0, sb = 0, tb = 0;
};

// The texture edge nearest (s, t) among the visible triangles' edges.
bool PickTextureEdge(ObjectRecord& object, float s, float t, TextureEdge& edge, Messages& messages) {
    // Both the reach and the best distance so far: an edge exactly 5 texels away is not taken, and
    // of equally near edges the first tried wins.
    float best = 5.0f;
    bool found = false;
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return;
        static constexpr int EDGES[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& e : EDGES) {
            const float s0 = face.s(e[0]) / 64.0f, t0 = face.t(e[0]) / 64.0f;
            const float s1 = face.s(e[1]) / 64.0f, t1 = face.t(e[1]) / 64.0f;
            const float distance = PointSegmentDistance(s - s0, t - t0, s1 - s0, t1 - t0);
            if (distance >= best) continue;
            best = distance;
            found = true;
            edge = {face.words(), face.vertex(e[0]), face.vertex(e[1]),
                    face.s(e[0]), face.t(e[0]), face.s(e[1]), face.t(e[1])};
        }
    });
    if (!ReportWalk(walk, messages)) return false;
    return found;
}

bool MappedMirrorWise(ConstFaceView triangle) {
    const double s0 = triangle.s(0) / 64.0, t0 = triangle.t(0) / 64.0;
    const double s1 = triangle.s(1) / 64.0, t1 = triangle.t(1) / 64.0;
    const double s2 = triangle.s(2) / 64.0, t2 = triangle.t(2) / 64.0;
    // Twice the signed texture area. Points (0, 0), (1, 0), (0, 1) give 1 and count as mirrored; a
    // triangle of no area gives 0 and does not.
    return (t2 - t0) * (s1 - s0) - (t1 - t0) * (s2 - s0) > 0;
}

}  // namespace

void UnfoldCorner(const ObjectRecord& object, FaceView triangle, int i, int j, int k, bool mirror) {
    const Vec3F pi = PositionF(object, triangle.vertex(i));
    const Vec3F e = Minus(PositionF(object, triangle.vertex(j)), pi);
    const float length = VecLengthF(e);
    if (length == 0) return;
    const Vec3F along = Scaled(e, 1.0 / length);
    const Vec3F f = Minus(PositionF(object, triangle.vertex(k)), pi);
    const Vec3F normal = VecNormalizeF(VecCrossF(f, along));
    // This double product is the part of f at right angles to the edge, so b is never negative and
    // mirror alone decides the side.
    const Vec3F across = VecNormalizeF(VecCrossF(along, VecCrossF(f, along)));
    // a and b: f / L in the frame of rows along, across, normal.
    const Mat3 frame = MatFromRows(along, across, normal);
    const Vec3F ab = VecMulMatF(Scaled(f, 1.0 / length), MatTranspose(frame));
    const double a = ab.x, b = ab.y;
    const double ds = double(triangle.s(j)) - triangle.s(i), dt = double(triangle.t(j)) - triangle.t(i);
    // For 3D corners i = (0, 0, 0), j = (4, 0, 0), k = (1, 2, 0), a is 0.25 and b is 0.5. A
    // texture edge of ds = 640, dt = 0 then puts k at du = 160 and dv = -320, or +320 when
    // mirrored.
    const double du = mirror ? a * ds - b * dt : a * ds + b * dt;
    const double dv = mirror ? a * dt + b * ds : a * dt - b * ds;
    triangle.s(k) = WrapAdd(triangle.s(i), TruncateToInt32(du));
    triangle.t(k) = WrapAdd(triangle.t(i), TruncateToInt32(dv));
}

void FlattenAtEdge(ObjectRecord& object, float s, float t, Messages& messages) {
    TextureEdge edge;
    if (!PickTextureEdge(object, s, t, edge, messages)) return;
    if (MappedMirrorWise(ConstFaceView(edge.triangle, TRIANGLE_LAYOUT))) {
        messages.ShowMessage(text::FACE_IS_FLIPPED);
        return;
    }
    // The walk's result can be ignored: PickTextureEdge has just walked this stream without error,
    // and only texture points change here. Hidden triangles are unfolded too, though they cannot
    // be picked.
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || face.words() == edge.triangle) return;
        const EdgeCorners corners = FindEdgeCorners(face, int(edge.a), int(edge.b));
        if (!corners.found()) return;
        const int ia = corners.a, ib = corners.b;
        // A triangle already joined to the edge keeps its third point and its selection.
        if (face.s(ia) == edge.sa && face.t(ia) == edge.ta && face.s(ib) == edge.sb && face.t(ib) == edge.tb)
            return;
        face.s(ia) = edge.sa;
        face.t(ia) = edge.ta;
        face.s(ib) = edge.sb;
        face.t(ib) = edge.tb;
        UnfoldCorner(object, face, ia, ib, corners.opposite(), !corners.forward());
        object.faceSelected[place.index] = 1;
        for (int k = 0; k < 3; ++k) object.stSelected[place.firstPoint + k] = 1;
    });
    countFaces(object, messages);
}

}  // namespace gv
