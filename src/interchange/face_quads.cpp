#include "interchange/face_quads.h"

#include <cmath>

namespace gv {

namespace {

using Point = std::array<double, 3>;

std::optional<Point> FacePosition(const ObjectRecord& object, ConstFaceView face, int k) {
    const uint32_t index = face.vertex(k);
    if (index >= object.vertexCount) return std::nullopt;
    const Vertex& v = object.vertices[index];
    return Point{v.x / 65536.0, v.y / 65536.0, v.z / 65536.0};
}

double Radius(ConstFaceView face, int k) { return face.radius(k) / 65536.0; }

Point Offset(const Point& p, const Point& direction, double length) {
    return {p[0] + direction[0] * length, p[1] + direction[1] * length, p[2] + direction[2] * length};
}

// The unit direction across a line from a to b, in the plane facing the front
// view; nothing for a line of length 0.
std::optional<Point> Across(const Point& a, const Point& b) {
    const Point d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // d × z, or d × y when d runs along z.
    Point across{d[1], -d[0], 0};
    if (across[0] == 0 && across[1] == 0) across = {-d[2], 0, d[0]};
    const double length = std::hypot(across[0], across[1], across[2]);
    if (length == 0) return std::nullopt;
    return Point{across[0] / length, across[1] / length, across[2] / length};
}

}  // namespace

std::optional<ObjectQuad> SpriteSquare(const ObjectRecord& object, ConstFaceView face) {
    const auto c = FacePosition(object, face, 0);
    const double r = Radius(face, 0);
    if (!c || r == 0) return std::nullopt;
    ObjectQuad quad;
    const double x = (*c)[0], y = (*c)[1], z = (*c)[2];
    quad.corners = {Point{x - r, y - r, z}, Point{x + r, y - r, z}, Point{x - r, y + r, z}, Point{x + r, y + r, z}};
    // The top of the texture rectangle at the top of the square.
    quad.points = {{{face.s(0), face.t(1)}, {face.s(1), face.t(1)}, {face.s(0), face.t(0)}, {face.s(1), face.t(0)}}};
    return quad;
}

std::optional<ObjectQuad> LineBand(const ObjectRecord& object, ConstFaceView face) {
    const auto a = FacePosition(object, face, 0), b = FacePosition(object, face, 1);
    if (!a || !b || (face.radius(0) == 0 && face.radius(1) == 0)) return std::nullopt;
    const auto across = Across(*a, *b);
    if (!across) return std::nullopt;
    const double r0 = Radius(face, 0), r1 = Radius(face, 1);
    ObjectQuad quad;
    quad.corners = {Offset(*a, *across, r0), Offset(*a, *across, -r0), Offset(*b, *across, r1),
                    Offset(*b, *across, -r1)};
    quad.points = {{{face.s(0), face.t(0)}, {face.s(0), face.t(1)}, {face.s(1), face.t(0)}, {face.s(1), face.t(1)}}};
    return quad;
}

}  // namespace gv
