/*
 * Computes triangle normals and builds smooth vertex normals from them. Rebuilding clears the
 * selected vertices, accumulates contributions face by face in the vertices themselves, and
 * normalises at the end, so the three passes must run in this order.
 */
#include "edit/face_normals.h"

#include "edit/face_compaction.h"
#include "model/vec_math.h"

namespace gv {

namespace {

Vec3Fix PositionOf(const Vertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }
Vec3Fix NormalOf(const Vertex& vertex) { return {vertex.nx, vertex.ny, vertex.nz}; }

void SetNormal(Vertex& vertex, const Vec3Fix& normal) {
    vertex.nx = normal.x;
    vertex.ny = normal.y;
    vertex.nz = normal.z;
}

}  // namespace

// FixNormalize leaves a zero vector zero, so a triangle with coincident or
// collinear corners gets the zero normal.
FaceNormalCentre FaceNormalAndCentre(const ObjectRecord& object, ConstFaceView triangle) {
    const Vec3Fix p0 = PositionOf(object.vertices[triangle.vertex(0)]);
    const Vec3Fix p1 = PositionOf(object.vertices[triangle.vertex(1)]);
    const Vec3Fix p2 = PositionOf(object.vertices[triangle.vertex(2)]);
    // Unit edges make the result depend on the corner's directions and not on the triangle's size,
    // and keep the factors of the fixed-point product within 65536.
    const Vec3Fix e1 = FixNormalize(VecSub(p1, p0));
    const Vec3Fix e2 = FixNormalize(VecSub(p2, p0));
    const Vec3Fix sum = VecAdd(VecAdd(p0, p1), p2);
    return {FixNormalize(FixCross(e1, e2)), {sum.x / 3, sum.y / 3, sum.z / 3}};
}

void RecalculateNormals(ObjectRecord& object, Messages& messages) {
    // Checked before any normal is cleared, so a bad stream leaves them all as they were.
    if (!CheckFaceStream(object, messages)) return;
    // A selected vertex that no selected triangle uses ends up with a zero normal.
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        if (object.vertexSelected[i]) SetNormal(object.vertices[i], {});
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        // Hidden triangles take part too if they are selected.
        if (face.type() != FACE_TRIANGLE || !object.faceSelected[place.index]) return;
        const FaceNormalCentre normalCentre = FaceNormalAndCentre(object, face);
        for (int k = 0; k < 3; ++k) {
            Vertex& vertex = object.vertices[face.vertex(k)];
            // A corner on the centre has no direction away from it; its
            // zero d adds nothing.
            const Vec3Fix d = FixNormalize(VecSub(PositionOf(vertex), normalCentre.centre));
            const Vec3Fix quarter{d.x >> 2, d.y >> 2, d.z >> 2};
            // An unselected corner was not cleared, so the contributions add to its existing
            // normal.
            SetNormal(vertex, VecAdd(VecAdd(NormalOf(vertex), normalCentre.normal), quarter));
        }
    });
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const Vec3Fix normal = NormalOf(object.vertices[i]);
        if (normal != Vec3Fix{}) SetNormal(object.vertices[i], FixNormalize(normal));
    }
}

}  // namespace gv
