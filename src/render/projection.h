#pragma once
#include "model/fixed.h"
#include "render/render_context.h"

namespace gv {

// Perspective for the angle of view (degrees, full angle) and the near and
// far distances; the eye looks along -Z.
void SetProjection(RenderContext& context, float angleOfView, float nearPlane, float farPlane);

// Projects a camera-space position (Fixed16) into the next pool record with
// the colour (0..255 scale, more allowed) and classifies it; null when the
// pool is full.
RenderVertex* ProjectVertex(RenderContext& context, const Vec3Fix& position, int r, int g, int b);

// Takes up to count pool records at once, from verticesInUse on, and returns
// how many it took: a caller fills them with ProjectVertexInto, in any order
// and on any thread, as ProjectVertex would fill them one after another.
uint32_t TakeVertices(RenderContext& context, uint32_t count);
void ProjectVertexInto(const RenderContext& context, const Vec3Fix& position, int r, int g, int b, RenderVertex& v);

// The same projection into the caller's record, without pool or colour; an
// outside point keeps a screen position whenever it is in front of the eye.
void ProjectPoint(const RenderContext& context, const Vec3Fix& position, RenderVertex& out);

// Screen position of a clip-space vertex made or kept by the clipper.
void ProjectClipped(const RenderContext& context, RenderVertex& vertex);

}  // namespace gv
