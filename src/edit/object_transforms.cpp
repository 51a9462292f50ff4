/*
 * Transforms all of an object's vertices in place: mirroring on one axis, quarter turns, and
 * shifting to the origin. Selected and hidden flags are not consulted. Everything is integer
 * arithmetic, so no rounding builds up over repeated turns. Only mirroring also edits the faces,
 * because negating one axis reverses their winding.
 */
#include "edit/object_transforms.h"

#include <algorithm>
#include <utility>

#include "model/vec_math.h"

namespace gv {

namespace {

// Returns a reference, so the caller can write the chosen component as well as read it.
int32_t& Component(Vec3Fix& v, Axis axis) {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

Vec3Fix Position(const Vertex& v) { return {v.x, v.y, v.z}; }
Vec3Fix Normal(const Vertex& v) { return {v.nx, v.ny, v.nz}; }

void SetPosition(Vertex& v, const Vec3Fix& p) { v.x = p.x, v.y = p.y, v.z = p.z; }
void SetNormal(Vertex& v, const Vec3Fix& n) { v.nx = n.x, v.ny = n.y, v.nz = n.z; }

// X leaves z alone, Y leaves y and Z leaves x: (1, 2, 3) becomes (-2, 1, 3), (-3, 2, 1) and (1, 3,
// -2) respectively.
Vec3Fix QuarterTurn(const Vec3Fix& p, Axis axis) {
    switch (axis) {
        case Axis::X: return {WrapSub(0, p.y), p.x, p.z};
        case Axis::Y: return {WrapSub(0, p.z), p.y, p.x};
        case Axis::Z: return {p.x, p.z, WrapSub(0, p.y)};
    }
    return p;
}

// The shift of one axis; (min + max) / 2 in 64 bits, truncated toward zero.
int32_t Shift(CenterMode mode, int32_t min, int32_t max) {
    if (mode == CenterMode::MIN) return min;
    // A range of -5 to 2 gives -3 / 2 = -1, so the object ends up at -4 to 3. The 64-bit sum
    // cannot overflow.
    if (mode == CenterMode::MID) return static_cast<int32_t>((int64_t(min) + int64_t(max)) / 2);
    return 0;
}

}  // namespace

bool FlipAxis(ObjectRecord& object, Axis axis, Messages& messages) {
    // An object without vertices succeeds at once; its stream is not walked.
    if (object.vertexCount == 0) return true;
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        Vertex& v = object.vertices[i];
        Vec3Fix p = Position(v), n = Normal(v);
        Component(p, axis) = WrapSub(0, Component(p, axis));
        Component(n, axis) = WrapSub(0, Component(n, axis));
        SetPosition(v, p);
        SetNormal(v, n);
    }
    const WalkResult walk = ForEachFace(object.faces, [](FaceView face, const FacePlace&) {
        if (face.type() != FACE_TRIANGLE) return;
        std::swap(face.vertex(0), face.vertex(1));
        // The texture points move with their corners, so the picture stays in place on the face.
        std::swap(face.s(0), face.s(1));
        std::swap(face.t(0), face.t(1));
    });
    return ReportWalk(walk, messages);
}

void Rotate90(ObjectRecord& object, Axis axis) {
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        Vertex& v = object.vertices[i];
        SetPosition(v, QuarterTurn(Position(v), axis));
        SetNormal(v, QuarterTurn(Normal(v), axis));
    }
}

void CenterObject(ObjectRecord& object, CenterMode x, CenterMode y, CenterMode z) {
    // The extent is seeded from vertex 0, so there must be at least one.
    if (object.vertexCount == 0) return;
    Vec3Fix min = Position(object.vertices[0]), max = min;
    for (uint32_t i = 1; i < object.vertexCount; ++i) {
        const Vec3Fix p = Position(object.vertices[i]);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    // The extent is complete before any vertex moves; an axis with mode NONE shifts by 0.
    const Vec3Fix shift{Shift(x, min.x, max.x), Shift(y, min.y, max.y), Shift(z, min.z, max.z)};
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        Vertex& v = object.vertices[i];
        SetPosition(v, VecSub(Position(v), shift));
    }
}

}  // namespace gv
