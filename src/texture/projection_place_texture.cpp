/*
 * Gives triangle points new texture coordinates by projecting their vertices flat, around a
 * cylinder or onto a sphere. PlaceTexture walks the faces twice: the first walk collects the
 * projected points through ProjectTriangle, and the second stretches them to the target range and
 * writes them. Between the two the extent of all collected points is measured, which is why
 * nothing can be written earlier. Both walks must visit faces and choose points in the same order,
 * as the collected list carries no face or corner numbers.
 */
#include "texture/projection_place_texture.h"

#include <cmath>
#include <vector>

#include "model/bounding_box.h"
#include "model/vec_math.h"

namespace gv {

namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float THIRD = 0.33333334f;
// Placed points fill the middle half of the texture: 4096..12288 of 16384.
constexpr float LOW_EDGE = 4096;
constexpr float SPAN = 8192;

struct UV {
    float u = 0, v = 0;
};

struct Projector {
    ProjectionKind kind;
    Mat3 objectToView;
    float yawOffset = 0, pitchOffset = 0;
};

// This and the next two tests compare positions in the enum, so reordering ProjectionKind or
// inserting a kind changes their answers.
bool IsViewKind(ProjectionKind kind) { return kind >= ProjectionKind::VIEW; }
bool IsObjectAngular(ProjectionKind kind) {
    return kind >= ProjectionKind::X_CYLINDER && kind <= ProjectionKind::SPHERE_Y;
}
// Leaves Z, Y, X and VIEW, whose coordinates are plain distances without a seam.
bool IsAngular(ProjectionKind kind) {
    return IsObjectAngular(kind) || (kind > ProjectionKind::VIEW);
}
// The kinds whose angle runs along v; all other angular kinds have it in u.
bool AngleInV(ProjectionKind kind) {
    return kind == ProjectionKind::X_CYLINDER || kind == ProjectionKind::X_CYLINDER_VIEW;
}

// Into (-pi, pi); a huge angle is first reduced so that the loops end.
float IntoHalfTurns(float a) {
    if (!std::isfinite(a)) return 0;
    // Adding one turn to a huge float may not change it at all, and the loops below would then
    // never finish.
    if (std::fabs(a) > 64 * TWO_PI) a = std::fmod(a, TWO_PI);
    while (a <= -PI) a += TWO_PI;
    while (a >= PI) a -= TWO_PI;
    return a;
}

// The second argument is never negative, so the result stays within a quarter turn of zero and
// needs no seam handling.
float Latitude(const Vec3F& p) { return std::atan2(-p.y, std::sqrt(p.z * p.z + p.x * p.x)); }

// (u, v) of a point relative to the centre, in the object's or the view's axes.
UV Project(const Projector& pr, const Vec3F& p) {
    switch (pr.kind) {
        case ProjectionKind::Z: return {p.x, -p.y};
        case ProjectionKind::Y: return {p.x, p.z};
        case ProjectionKind::X: return {p.z, -p.y};
        case ProjectionKind::X_CYLINDER: return {p.x, std::atan2(-p.y, p.z) + pr.pitchOffset};
        case ProjectionKind::Y_CYLINDER: return {std::atan2(p.x, p.z) + pr.yawOffset, -p.y};
        case ProjectionKind::Z_CYLINDER: return {std::atan2(p.x, p.y), p.z};
        case ProjectionKind::SPHERE_Y: return {std::atan2(p.x, p.z) + pr.yawOffset, Latitude(p)};
        case ProjectionKind::VIEW: return {p.x, -p.y};
        case ProjectionKind::X_CYLINDER_VIEW: return {p.x, std::atan2(-p.y, p.z)};
        case ProjectionKind::Y_CYLINDER_VIEW: return {std::atan2(p.x, p.z), -p.y};
        case ProjectionKind::Z_CYLINDER_VIEW: return {std::atan2(p.x, p.y), p.z};
        case ProjectionKind::SPHERE_VIEW: return {std::atan2(p.x, p.z), Latitude(p)};
    }
    return {};
}

// Returns a reference, so that FollowFace can correct the angle in place.
float& AngleOf(UV& uv, ProjectionKind kind) { return AngleInV(kind) ? uv.v : uv.u; }

// Keeps a corner's angle within half a turn of its face's, so no face spans the seam.
void FollowFace(const Projector& pr, float faceAngle, UV& corner) {
    float& angle = AngleOf(corner, pr.kind);
    // The yaw or pitch offset can push an object kind's angle beyond half a turn; view kinds add
    // no offset. Next, with a face at 3.0, a corner at -3.1 lies more than half a turn below and
    // becomes about 3.18.
    if (IsObjectAngular(pr.kind)) angle = IntoHalfTurns(angle);
    if (angle <= faceAngle - PI) angle += TWO_PI;
    else if (angle >= faceAngle + PI) angle -= TWO_PI;
}

Vec3F Relative(const Vertex& v, const Vec3Fix& centre) {
    // Subtracting before the conversion to float keeps the low bits of points that lie close
    // together but far from the origin.
    return {float(WrapSub(v.x, centre.x)), float(WrapSub(v.y, centre.y)), float(WrapSub(v.z, centre.z))};
}

void ProjectTriangle(const ObjectRecord& object, const Projector& pr, ConstFaceView face, const FacePlace& place,
                     bool all, const Vec3Fix& centre, std::vector<UV>& out) {
    Vec3F corners[3];
    Vec3F sum;
    for (int k = 0; k < 3; ++k) {
        const uint32_t index = face.vertex(k);
        // A vertex index out of range counts as a point at the centre, so the vertex array is not
        // read past its end.
        corners[k] = index < object.vertexCount ? Relative(object.vertices[index], centre) : Vec3F{};
        sum = {sum.x + corners[k].x, sum.y + corners[k].y, sum.z + corners[k].z};
    }
    Vec3F centroid{sum.x * THIRD, sum.y * THIRD, sum.z * THIRD};
    // The centroid goes through the same rotation as the corners, otherwise their angles could not
    // be compared.
    if (IsViewKind(pr.kind)) centroid = VecMulMatF(centroid, pr.objectToView);
    UV faceUv = Project(pr, centroid);
    float faceAngle = AngleOf(faceUv, pr.kind);
    if (IsObjectAngular(pr.kind)) faceAngle = IntoHalfTurns(faceAngle);
    for (int k = 0; k < 3; ++k) {
        // An unchosen corner still counts in the centroid but adds nothing to the list; the
        // writing walk has to skip the same corners.
        if (!all && !object.stSelected[place.firstPoint + k]) continue;
        const Vec3F p = IsViewKind(pr.kind) ? VecMulMatF(corners[k], pr.objectToView) : corners[k];
        UV uv = Project(pr, p);
        if (IsAngular(pr.kind)) FollowFace(pr, faceAngle, uv);
        out.push_back(uv);
    }
}

int32_t Stretch(float value, float min, float scale) {
    // Points without any spread give scale 0 and land in the middle, 4096 + 4096 = 8192. The
    // negated test also catches NaN.
    if (!(scale > 0) || !std::isfinite(scale)) return static_cast<int32_t>(LOW_EDGE + SPAN / 2);
    // The scale is projected units per texture unit: for values from 0 to 2 it is 2 / 8192, so 1
    // becomes 4096 + 4096 = 8192.
    return TruncateToInt32((value - min) / scale + LOW_EDGE);
}

Vec3Fix Centre(const ObjectRecord& object) {
    const BoundingBoxResult selected = BoundingBox(object, true);
    return selected.selectedVertexCount > 0 ? selected.centre : BoundingBox(object, false).centre;
}

}  // namespace

bool PlaceTexture(ObjectRecord& object, ProjectionKind kind, bool all, const ProjectionAngles& angles,
                  Messages& messages) {
    const Mat3 objectRotation = MatFromAngles(angles.objectAngles[0], angles.objectAngles[1], angles.objectAngles[2]);
    const Mat3 camera = MatFromAngles(angles.cameraYaw, angles.cameraPitch, angles.cameraRoll);
    // The transpose of a rotation is its inverse, so the combined matrix undoes the camera's turn.
    const Projector pr{kind, MatMul(objectRotation, MatTranspose(camera)),
                       angles.objectAngles[0] - angles.cameraYaw, angles.objectAngles[1] - angles.cameraPitch};
    const Vec3Fix centre = Centre(object);
    auto chosen = [&](const FacePlace& place, int k) { return all || object.stSelected[place.firstPoint + k]; };

    std::vector<UV> placed;
    WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (face.type() == FACE_TRIANGLE) ProjectTriangle(object, pr, face, place, all, centre, placed);
    });
    // The first walk only reads the object, so a failure reported here leaves every texture point
    // as it was.
    if (!ReportWalk(walk, messages)) return false;

    // The limits start reversed so that the first point replaces both. If no triangle point is
    // chosen they stay reversed, but Stretch is then never called.
    UV min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const UV& uv : placed) {
        min = {std::fmin(min.u, uv.u), std::fmin(min.v, uv.v)};
        max = {std::fmax(max.u, uv.u), std::fmax(max.v, uv.v)};
    }
    const float su = (max.u - min.u) / SPAN, sv = (max.v - min.v) / SPAN;

    size_t next = 0;
    walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE) {
            // A sprite or line is chosen by its first point alone, and then both its corners are
            // set.
            if (!chosen(place, 0)) return;
            face.s(0) = face.t(0) = 4096;
            face.s(1) = face.t(1) = 12288;
            return;
        }
        for (int k = 0; k < 3; ++k) {
            if (!chosen(place, k)) continue;
            // Advances only for chosen triangle corners, in step with the push_back in
            // ProjectTriangle.
            const UV& uv = placed[next++];
            face.s(k) = Stretch(uv.u, min.u, su);
            face.t(k) = Stretch(uv.v, min.v, sv);
        }
    });
    return walk.ok;
}

}  // namespace gv
