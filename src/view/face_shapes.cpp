/*
 * Builds the camera-space quads that stand for sprite and line faces, and computes the light on
 * them. SpriteQuad and LineRibbon take a face's vertices through the view transform, widen them by
 * its radii and fill a FaceQuad, whose corners ProjectQuad turns into render vertices. Both
 * builders can return nothing, so their result must be tested before it is projected.
 */
#include "view/face_shapes.h"

#include <algorithm>

#include "model/vec_math.h"
#include "render/projection.h"

namespace gv {

namespace {

const Vertex* FaceVertex(const ObjectRecord& object, ConstFaceView face, int k) {
    const uint32_t index = face.vertex(k);
    return index < object.vertexCount ? &object.vertices[index] : nullptr;
}

Vec3Fix Position(const Vertex& v) { return {v.x, v.y, v.z}; }

// The offset across the band, scaled by the radius and truncated.
Vec3Fix Scaled(const Vec3Fix& direction, Fixed16 radius) {
    const float factor = static_cast<float>(radius) / 65536.0f;
    return {TruncateToInt32(direction.x * double(factor)), TruncateToInt32(direction.y * double(factor)),
            TruncateToInt32(direction.z * double(factor))};
}

Vec3Fix Negated(const Vec3Fix& v) { return {WrapSub(0, v.x), WrapSub(0, v.y), WrapSub(0, v.z)}; }

// A corner's light grows with the band's radius: a radius of 4 gives 0..65536.
int64_t OffsetIntensity(const ViewTransform& view, const Vec3Fix& offset) {
    // The offset is as long as the radius and the light is one unit. Radius 2 straight at the
    // light gives 131072 >> 2 = 32768, which LitChannel makes 127 + 100 = 227; an offset pointing
    // away stops at 0.
    return std::max<int32_t>(FixDot(offset, view.lightInView) >> 2, 0);
}

}  // namespace

int32_t VertexIntensity(const ViewTransform& view, const Vertex& vertex) {
    const Vec3Fix normal = ObjectNormalToView(view, {vertex.nx, vertex.ny, vertex.nz});
    return std::clamp(FixDot(normal, view.lightInView), 0, 65535);
}

std::optional<FaceQuad> SpriteQuad(const ViewTransform& view, const ObjectRecord& object, ConstFaceView face) {
    const Vertex* vertex = FaceVertex(object, face, 0);
    if (!vertex) return std::nullopt;
    const Vec3Fix c = ObjectPointToView(view, Position(*vertex));
    const Fixed16 r = ViewLength(view, face.radius(0));
    // Camera x and y run along the screen, so widening in them alone keeps the square facing the
    // viewer at one depth.
    const int32_t left = WrapSub(c.x, r), right = WrapAdd(c.x, r);
    const int32_t bottom = WrapSub(c.y, r), top = WrapAdd(c.y, r);
    const int64_t intensity = VertexIntensity(view, *vertex);
    FaceQuad quad;
    quad.corners = {Vec3Fix{left, bottom, c.z}, Vec3Fix{right, bottom, c.z}, Vec3Fix{left, top, c.z},
                    Vec3Fix{right, top, c.z}};
    quad.intensity = {intensity, intensity, intensity, intensity};
    // The top of the texture rectangle at the top of the square.
    quad.u = {face.s(0), face.s(1), face.s(0), face.s(1)};
    quad.v = {face.t(1), face.t(1), face.t(0), face.t(0)};
    return quad;
}

std::optional<FaceQuad> LineRibbon(const ViewTransform& view, const ObjectRecord& object, ConstFaceView face) {
    const Vertex* a = FaceVertex(object, face, 0);
    const Vertex* b = FaceVertex(object, face, 1);
    if (!a || !b) return std::nullopt;
    const Vec3Fix p0 = ObjectPointToView(view, Position(*a));
    const Vec3Fix p1 = ObjectPointToView(view, Position(*b));
    const Vec3Fix d = FixNormalize(VecSub(p1, p0));
    // The eye is the origin, so p0 is also the line of sight to that end. The cross product is at
    // right angles to both it and the line, which turns the band's flat side to the eye.
    Vec3Fix d0 = FixNormalize(FixCross(d, p0));
    Vec3Fix d1 = FixNormalize(FixCross(d, p1));
    if (d == Vec3Fix{} || d0 == Vec3Fix{} || d1 == Vec3Fix{}) return std::nullopt;
    // Scaling comes after the zero test, so a radius of 0 is accepted and narrows the band to a
    // point at that end.
    d0 = Scaled(d0, ViewLength(view, face.radius(0)));
    d1 = Scaled(d1, ViewLength(view, face.radius(1)));
    FaceQuad quad;
    quad.corners = {VecAdd(p0, d0), VecSub(p0, d0), VecAdd(p1, d1), VecSub(p1, d1)};
    quad.intensity = {OffsetIntensity(view, d0), OffsetIntensity(view, Negated(d0)), OffsetIntensity(view, d1),
                      OffsetIntensity(view, Negated(d1))};
    quad.u = {face.s(0), face.s(0), face.s(1), face.s(1)};
    quad.v = {face.t(0), face.t(1), face.t(0), face.t(1)};
    return quad;
}

bool ProjectQuad(RenderContext& context, const FaceQuad& quad, std::array<RenderVertex*, 4>& out) {
    bool all = true;
    for (int k = 0; k < 4; ++k) {
        const int c = LitChannel(quad.intensity[k]);
        out[k] = ProjectVertex(context, quad.corners[k], c, c, c);
        // There is no early exit: every slot of out is written, even after one corner has failed.
        all = all && out[k] != nullptr;
    }
    return all;
}

// Leaves quad.intensity unused, so the light does not alter the given colour here.
bool ProjectQuad(RenderContext& context, const FaceQuad& quad, int r, int g, int b,
                 std::array<RenderVertex*, 4>& out) {
    bool all = true;
    for (int k = 0; k < 4; ++k) {
        out[k] = ProjectVertex(context, quad.corners[k], r, g, b);
        all = all && out[k] != nullptr;
    }
    return all;
}

}  // namespace gv
