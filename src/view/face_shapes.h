#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "model/face_stream.h"
#include "model/object.h"
#include "render/render_context.h"
#include "view/camera.h"

namespace gv {

// The fixed light: white, over an ambient of 100 on the 0..255 scale.
inline constexpr int LIGHT_COLOUR = 255;
inline constexpr int AMBIENT_COLOUR = 100;

// The channel lit by an intensity (65536 is full light; more is allowed).
inline int LitChannel(int64_t intensity) {
    return static_cast<int>((LIGHT_COLOUR * intensity) >> 16) + AMBIENT_COLOUR;
}

// A vertex's normal in camera space against the light, clamped to 0..65535.
int32_t VertexIntensity(const ViewTransform& view, const Vertex& vertex);

// The four camera-space corners of a sprite's square or a line's band, with
// each corner's light intensity and texture point. Drawn as the triangles
// (0, 1, 2) and (1, 3, 2) and outlined 0-1, 1-3, 3-2, 2-0.
struct FaceQuad {
    std::array<Vec3Fix, 4> corners;
    std::array<int64_t, 4> intensity;
    std::array<int32_t, 4> u, v;
};

// The square facing the camera, lit like its vertex; nothing when the face's
// vertex is not in the object.
std::optional<FaceQuad> SpriteQuad(const ViewTransform& view, const ObjectRecord& object, ConstFaceView face);

// The band facing the eye, as wide at each end as twice that end's radius;
// nothing when a vertex is not in the object, or when the line is seen
// end-on or has an end at the eye (no direction across it exists).
std::optional<FaceQuad> LineRibbon(const ViewTransform& view, const ObjectRecord& object, ConstFaceView face);

// Projects the quad's corners into the pool with their lit colours, or in
// the given colour; false (some left null) when the pool ran out.
bool ProjectQuad(RenderContext& context, const FaceQuad& quad, std::array<RenderVertex*, 4>& out);
bool ProjectQuad(RenderContext& context, const FaceQuad& quad, int r, int g, int b,
                 std::array<RenderVertex*, 4>& out);

// Twice the signed screen area of a, b, c: negative when the triangle faces
// the viewer under the rasteriser's front-face rule.
inline int64_t ScreenCross(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    return (int64_t(b.sx) - a.sx) * (int64_t(c.sy) - a.sy) - (int64_t(b.sy) - a.sy) * (int64_t(c.sx) - a.sx);
}

}  // namespace gv
