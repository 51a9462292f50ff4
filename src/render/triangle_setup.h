#pragma once
#include "render/render_context.h"

namespace gv {

// Rasterises one screen triangle (P, Q, R as listed) into spans of the fill's
// kind. Counter-clockwise triangles on the screen are drawn, clockwise and
// degenerate ones culled; the top row is drawn, the bottom row and the right
// column are not. In a frame drawn in bands the triangle is kept for EndFrame.

// Flat: the whole triangle in flatColor's tinted colour, clamped to 0..255.
void SetupFlat(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
               const RenderVertex& r, const RenderVertex& flatColor);
// Gouraud: the tinted colours interpolated in screen space.
void SetupGouraud(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                  const RenderVertex& r);
// Textured: u and v interpolated in screen space, sampled from the current material.
void SetupTextured(RenderContext& context, const RenderVertex& p, const RenderVertex& q,
                   const RenderVertex& r);

// Inserts the spans of a set-up triangle on the rows firstRow..endRow-1,
// from the pool those rows draw from: exactly the spans these rows get when
// the whole triangle is walked.
void DrawScreenTriangle(RenderContext& context, SpanPool& pool, const ScreenTriangle& t, int firstRow, int endRow);

}  // namespace gv
