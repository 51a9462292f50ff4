/*
 * Gives freshly imported triangles the normals and texture points their files lack. Both steps
 * take the index of the first new face, so that faces already in the object are not used for
 * normals or placed again.
 */
#include "formats/mesh_import.h"

#include <vector>

#include "model/vec_math.h"
#include "texture/projection_place_texture.h"

namespace gv {

namespace {

Vec3Fix Position(const Vertex& v) { return {v.x, v.y, v.z}; }

// Each triangle yields a unit normal, so large and small ones weigh the same in a vertex's sum.
Vec3Fix TriangleNormal(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec3Fix e1 = FixNormalize(VecSub(Position(b), Position(a)));
    const Vec3Fix e2 = FixNormalize(VecSub(Position(c), Position(a)));
    return FixNormalize(FixCross(e1, e2));
}

}  // namespace

void AccumulateFaceNormals(ObjectRecord& object, int firstFace, uint32_t firstVertex) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (object.vertexCount <= firstVertex) return;
    std::vector<Vec3Fix> sums(object.vertexCount - firstVertex);
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (place.index < firstFace || face.type() != FACE_TRIANGLE) return;
        const uint32_t a = face.vertex(0), b = face.vertex(1), c = face.vertex(2);
        if (a >= object.vertexCount || b >= object.vertexCount || c >= object.vertexCount) return;
        const Vec3Fix n = TriangleNormal(object.vertices[a], object.vertices[b], object.vertices[c]);
        for (uint32_t v : {a, b, c})
            if (v >= firstVertex) sums[v - firstVertex] = VecAdd(sums[v - firstVertex], n);
    });
    for (size_t i = 0; i < sums.size(); ++i) {
        // Opposite normals can cancel, as for a triangle present with both windings; such a vertex
        // keeps its normal.
        if (sums[i] == Vec3Fix{}) continue;
        const Vec3Fix n = FixNormalize(sums[i]);
        Vertex& v = object.vertices[firstVertex + i];
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
    }
}

bool PlaceImportedFaces(ObjectRecord& object, int firstFace, Messages& messages) {
    // Cleared first, so that an earlier selection cannot draw old points into the placement.
    object.vertexSelected.fill(0);
    object.stSelected.fill(0);
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (place.index < firstFace) return;
        for (int k = 0; k < face.stCount(); ++k) object.stSelected[place.firstPoint + k] = 1;
    });
    if (!walk.ok) return false;
    return PlaceTexture(object, ProjectionKind::Y, false, {}, messages);
}

}  // namespace gv
