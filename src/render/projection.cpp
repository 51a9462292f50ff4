/*
 * Carries camera-space positions through clip space to 16-bit screen positions and depths.
 * SetProjection stores the factors in the context and the projecting functions read them, so it
 * has to run before the frame's vertices. A vertex is classified against the view volume on the
 * way; one kept by the clipper gets its final screen position later, from its clip-space values.
 * Pool records are taken first and filled afterwards, and filling writes only the given record.
 */
#include "render/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gv {

namespace {

// Clip-space z above which an outside vertex still gets a screen position.
constexpr float SCREEN_Z_MIN = 10.0f;

// Keeps the low 16 bits: a depth of 65535 becomes -1 here and 65535 again once cast to uint16_t.
int16_t Low16(double value) { return static_cast<int16_t>(TruncateToInt32(value)); }

// 8.6 fixed point: 255 becomes 16320. The unsigned product wraps instead of overflowing.
int32_t Channel86(int channel) {
    return static_cast<int32_t>(static_cast<uint32_t>(channel) * 64u);
}

void ToClipSpace(const RenderContext& context, const Vec3Fix& position, RenderVertex& out) {
    const float* p = context.projection;
    const double x = position.x / 65536.0, y = position.y / 65536.0, z = position.z / 65536.0;
    out.x = static_cast<float>(x * p[0]);
    out.y = static_cast<float>(y * p[5]);
    // With the factors from SetProjection, z is 0 at the near plane and t * far at the far one,
    // where w is 1 + t * far.
    out.z = static_cast<float>(p[14] - z * p[10]);
    out.w = static_cast<float>(p[15] - z * p[11]);
}

// The strict bounds on x imply w > 0, so an inside vertex can be divided by w.
bool Inside(const RenderVertex& v) {
    return -v.w < v.x && v.x < v.w && -v.w < v.y && v.y < v.w && 0 < v.z && v.z < v.w;
}

void SetScreenXY(const RenderContext& context, RenderVertex& v) {
    const double width = context.width, height = context.height;
    v.sx = Low16(width * v.x * 0.5 / v.w + context.width / 2);
    v.sy = Low16(context.height / 2 - height * v.y * 0.5 / v.w);
}

// Classifies the clip-space vertex; an outside one keeps a screen position
// when screenWhenOutside holds.
void Classify(const RenderContext& context, RenderVertex& v, bool screenWhenOutside) {
    if (Inside(v)) {
        v.clipCode = CLIP_INSIDE;
        SetScreenXY(context, v);
        v.sz = static_cast<uint16_t>(Low16(static_cast<double>(v.z) * 65535.0 / v.w));
        return;
    }
    // Not divided by w, which may be zero or negative here.
    v.sz = static_cast<uint16_t>(Low16(v.z));
    if (screenWhenOutside) {
        v.clipCode = CLIP_OUTSIDE_SCREEN;
        SetScreenXY(context, v);
    } else {
        v.clipCode = CLIP_OUTSIDE;
    }
}

}  // namespace

void SetProjection(RenderContext& context, float angleOfView, float nearPlane, float farPlane) {
    // Half the full angle in radians: 90 degrees give tan 45 = 1.
    const double t = std::tan(angleOfView * std::numbers::pi / 360.0);
    const double depthRange = static_cast<double>(farPlane) - nearPlane;
    float* p = context.projection;
    for (int i = 0; i < 16; ++i) p[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    // Scales y by width / height, so one unit covers as many pixels down as across.
    p[5] = context.height > 0 ? static_cast<float>(static_cast<double>(context.width) / context.height)
                              : 1.0f;
    p[10] = static_cast<float>(t * farPlane / depthRange);
    p[11] = static_cast<float>(t);
    p[14] = static_cast<float>(-t * nearPlane * farPlane / depthRange);
    p[15] = 1.0f;
}

RenderVertex* ProjectVertex(RenderContext& context, const Vec3Fix& position, int r, int g, int b) {
    if (TakeVertices(context, 1) == 0) return nullptr;
    RenderVertex& v = context.vertices[context.verticesInUse - 1];
    ProjectVertexInto(context, position, r, g, b, v);
    return &v;
}

uint32_t TakeVertices(RenderContext& context, uint32_t count) {
    const uint32_t free = context.verticesInUse < context.vertexCapacity
                              ? context.vertexCapacity - context.verticesInUse
                              : 0;
    const uint32_t taken = std::min(count, free);
    context.verticesInUse += taken;
    return taken;
}

void ProjectVertexInto(const RenderContext& context, const Vec3Fix& position, int r, int g, int b, RenderVertex& v) {
    ToClipSpace(context, position, v);
    v.r = Channel86(r);
    v.g = Channel86(g);
    v.b = Channel86(b);
    Classify(context, v, v.z > SCREEN_Z_MIN);
}

void ProjectPoint(const RenderContext& context, const Vec3Fix& position, RenderVertex& out) {
    ToClipSpace(context, position, out);
    Classify(context, out, out.w > 0);
}

void ProjectClipped(const RenderContext& context, RenderVertex& v) {
    const double halfWidth = context.width / 2, halfHeight = context.height / 2;
    v.sx = Low16(static_cast<double>(v.x) / v.w * halfWidth + halfWidth);
    v.sy = Low16(halfHeight - static_cast<double>(v.y) / v.w * halfHeight);
    v.sz = static_cast<uint16_t>(Low16(static_cast<double>(v.z) / v.w * 65535.0));
}

}  // namespace gv
