/*
 * Takes a projected triangle from vertex colours to the set-up step of the matching fill. The
 * material decides first whether anything is drawn; then the corners are tinted, and a triangle
 * partly outside is clipped, projected again and split into a fan. Tinting has to come before
 * clipping, because the clipper interpolates the tinted colours for Gouraud shading.
 */
#include "render/draw_triangle.h"

#include "render/clip_polygon.h"
#include "render/projection.h"
#include "render/triangle_setup.h"

namespace gv {

namespace {

enum class Fill { None, Flat, Gouraud, Textured };

Fill FillFor(const Material& m) {
    if (m.shadingKind == SHADING_FLAT || m.shadingKind == SHADING_FLAT_ALT) {
        if (m.fillKind == FILL_COLOR) return Fill::Flat;
        // A texture without texels or size has nothing to sample.
        const bool sampleable = m.texels != nullptr && m.palette != nullptr && m.textureWidth > 0 &&
                                m.textureHeight > 0;
        return sampleable ? Fill::Textured : Fill::None;
    }
    if (m.shadingKind == SHADING_GOURAUD && m.fillKind == FILL_COLOR) return Fill::Gouraud;
    return Fill::None;
}

// The product is taken in 64 bits so that it cannot overflow: tint 128 on channel 16320 gives
// 8160.
int32_t Tinted(uint32_t tint, int32_t channel) {
    return static_cast<int32_t>(static_cast<int64_t>(tint) * channel / 256);
}

void Tint(RenderVertex& v, const Material& m) {
    v.tr = Tinted(m.tintR, v.r);
    v.tg = Tinted(m.tintG, v.g);
    v.tb = Tinted(m.tintB, v.b);
}

void Setup(RenderContext& context, Fill fill, const RenderVertex& p, const RenderVertex& q,
           const RenderVertex& r, const RenderVertex& flatColor) {
    switch (fill) {
        case Fill::Flat: SetupFlat(context, p, q, r, flatColor); break;
        case Fill::Gouraud: SetupGouraud(context, p, q, r); break;
        case Fill::Textured: SetupTextured(context, p, q, r); break;
        case Fill::None: break;
    }
}

}  // namespace

void DrawTriangle(RenderContext& context, RenderVertex& p, RenderVertex& q, RenderVertex& r) {
    const Fill fill = FillFor(*context.material);
    if (fill == Fill::None || !RendererReady(context)) return;
    Tint(p, *context.material);
    Tint(q, *context.material);
    Tint(r, *context.material);
    const bool pIn = p.clipCode == CLIP_INSIDE, qIn = q.clipCode == CLIP_INSIDE,
               rIn = r.clipCode == CLIP_INSIDE;
    if (pIn && qIn && rIn) {
        Setup(context, fill, p, q, r, r);
        return;
    }
    // All three outside: dropped unclipped, even if the triangle crosses the view.
    if (!pIn && !qIn && !rIn) return;
    // The slots past the vertices in use are scratch space, taken again from the start for the
    // next clipped triangle.
    context.clipScratch = context.verticesInUse;
    RenderVertex* polygon[CLIP_LIST_CAPACITY] = {&p, &q, &r};
    const int count = ClipPolygon(context, 3, polygon);
    for (int i = 0; i < count; ++i) ProjectClipped(context, *polygon[i]);
    // A fan from the first vertex: five vertices give three triangles. r still supplies the flat
    // colour, even when clipping removed it from the polygon.
    for (int i = 1; i + 1 < count; ++i) {
        Setup(context, fill, *polygon[0], *polygon[i], *polygon[i + 1], r);
    }
}

}  // namespace gv
