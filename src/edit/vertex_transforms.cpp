/*
 * Moves, resizes and rotates the selected vertices in place, in integer coordinates with
 * floating-point factors. Resizing can also scale the radii stored in the face stream, in a
 * separate walk after the vertices are done.
 */
#include "edit/vertex_transforms.h"

#include <cmath>

#include "model/vec_math.h"

namespace gv {

namespace {

// Truncation pulls the offset towards the centre: with c 100 and factor 1.5, p 110 gives 115,
// while p 97 gives -4.5, cut to -4, and so 96.
int32_t Scaled(int32_t p, int32_t c, float factor) {
    return WrapAdd(TruncateToInt32(double(WrapSub(p, c)) * double(factor)), c);
}

// A radius is an unsigned word here; the product keeps its low 32 bits.
uint32_t ScaledRadius(uint32_t radius, float factor) {
    const double product = std::trunc(double(radius) * double(factor));
    // Casting a value outside the 64-bit range, or one that is not finite, is undefined, so such
    // products become 0.
    if (!std::isfinite(product) || std::fabs(product) >= 9.0e18) return 0;
    // Going through 64 bits makes the wrap well defined: a product of 2^32 + 5 gives 5, and -1
    // gives 4294967295.
    return static_cast<uint32_t>(static_cast<int64_t>(product));
}

}  // namespace

void MoveVertices(ObjectRecord& object, const Vec3Fix& offset) {
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        if (!object.vertexSelected[i]) continue;
        Vertex& v = object.vertices[i];
        v.x = WrapAdd(v.x, offset.x);
        v.y = WrapAdd(v.y, offset.y);
        v.z = WrapAdd(v.z, offset.z);
    }
}

bool ResizeVertices(ObjectRecord& object, const ResizeScale& scale, const Vec3Fix& centre,
                    bool resizeSpritesAndLines, Messages& messages) {
    // An object without vertices succeeds here, before the radius walk, so its radii stay as they
    // are.
    if (object.vertexCount == 0) return true;
    const float fx = static_cast<float>(scale.x * 0.01), fy = static_cast<float>(scale.y * 0.01),
                fz = static_cast<float>(scale.z * 0.01);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        if (!object.vertexSelected[i]) continue;
        Vertex& v = object.vertices[i];
        v.x = Scaled(v.x, centre.x, fx);
        v.y = Scaled(v.y, centre.y, fy);
        v.z = Scaled(v.z, centre.z, fz);
    }
    if (!resizeSpritesAndLines) return true;
    // A radius has no axis, so it takes the average: 100, 100 and 400 percent give factors 1, 1, 4
    // and a mean of 2.
    const float mean = static_cast<float>((double(fx) + fy + fz) * 0.33333334);
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        for (int k = 0; k < face.layout().radiusCount; ++k)
            face.radius(k) = static_cast<int32_t>(ScaledRadius(static_cast<uint32_t>(face.radius(k)), mean));
    });
    return ReportWalk(walk, messages);
}

void RotateVertices(ObjectRecord& object, const Vec3Fix& centre, float yaw, float pitch, float roll) {
    const Mat3 rotation = MatFromAngles(yaw, pitch, roll);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        if (!object.vertexSelected[i]) continue;
        Vertex& v = object.vertices[i];
        // The position is turned relative to the centre and moved back. The normal is a direction,
        // so the centre plays no part in it.
        const Vec3Fix p = VecAdd(VecMulMat(VecSub({v.x, v.y, v.z}, centre), rotation), centre);
        const Vec3Fix n = VecMulMat({v.nx, v.ny, v.nz}, rotation);
        v = {p.x, p.y, p.z, n.x, n.y, n.z};
    }
}

}  // namespace gv
