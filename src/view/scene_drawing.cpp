/*
 * Projects the object's vertices once, then walks its face stream and submits a triangle for an
 * ordinary face and two for a sprite or line. All faces share the one material in the frame: its
 * address is handed to the renderer before the walk, and its fill and tint are rewritten in place
 * for each face ahead of the drawing.
 */
#include "view/scene_drawing.h"

#include "model/material.h"
#include "render/draw_triangle.h"
#include "render/projection.h"
#include "view/face_shapes.h"
#include "view/texture_material.h"
#include "view/vertex_projection.h"

namespace gv {

namespace {

// Sets the material's kinds for a fill mode; false for the modes that fill
// nothing (wireframe, and the codes without a fill).
bool SetFill(Material& material, int mode) {
    // A mode that fills nothing leaves an earlier face's kinds in the material, so after false the
    // caller must not draw with it.
    switch (mode) {
        case SHADE_FLAT: material.shadingKind = SHADING_FLAT; material.fillKind = FILL_COLOR; return true;
        case SHADE_GOURAUD: material.shadingKind = SHADING_GOURAUD; material.fillKind = FILL_COLOR; return true;
        case SHADE_TEXTURED: material.shadingKind = SHADING_FLAT; material.fillKind = FILL_TEXTURE; return true;
        default: return false;
    }
}

// Only the colour bits of the word are drawn, each channel scaled to 0..248.
void SetTint(Material& material, uint32_t word) {
    material.tintR = MaterialRed(word) << 3;
    material.tintG = MaterialGreen(word) << 3;
    material.tintB = MaterialBlue(word) << 3;
}

void SetPoint(RenderVertex& vertex, int32_t u, int32_t v) {
    vertex.u = u;
    vertex.v = v;
}

void DrawTriangleFace(ViewFrame& frame, const FrameScene& scene, RenderContext& context, ConstFaceView face,
                      bool filled) {
    RenderVertex* corner[3];
    for (int k = 0; k < 3; ++k) {
        const uint32_t index = face.vertex(k);
        // An index past the projected vertices, or a vertex with no projection, drops the whole
        // face.
        corner[k] = index < frame.projectedCount ? frame.projectedVertices[index] : nullptr;
        if (!corner[k]) return;
    }
    // A cross product of 0, a face seen edge on, is culled too. With a corner lacking a screen
    // position the test cannot be made, and the face goes on to DrawTriangle.
    const RenderVertex &a = *corner[0], &b = *corner[1], &c = *corner[2];
    // Faces wholly on the screen and turned away are known to be culled.
    if (scene.settings.culling && HasScreenPosition(a) && HasScreenPosition(b) && HasScreenPosition(c) &&
        ScreenCross(a, b, c) >= 0)
        return;
    if (!filled) return;
    // Faces can share a projected vertex but have their own s and t, so these are written afresh
    // for each face.
    for (int k = 0; k < 3; ++k) SetPoint(*corner[k], face.s(k), face.t(k));
    DrawTriangle(context, *corner[0], *corner[1], *corner[2]);
}

// Sprites and lines: the corners are projected whether or not they are drawn.
void DrawQuadFace(RenderContext& context, const std::optional<FaceQuad>& quad, bool filled) {
    if (!quad) return;
    std::array<RenderVertex*, 4> k;
    if (!ProjectQuad(context, *quad, k) || !filled) return;
    for (int i = 0; i < 4; ++i) SetPoint(*k[i], quad->u[i], quad->v[i]);
    // The triangles 0, 1, 2 and 1, 3, 2 run along their common edge in opposite directions, which
    // gives both the same winding.
    DrawTriangle(context, *k[0], *k[1], *k[2]);
    DrawTriangle(context, *k[1], *k[3], *k[2]);
}

}  // namespace

bool DrawFilledFaces(ViewFrame& frame, const FrameScene& scene, Messages& messages) {
    RenderContext* context = frame.canvas.targets.renderer.get();
    // Having no ready renderer is not a failure; false is kept for a broken face stream.
    if (!context || !RendererReady(*context)) return true;
    // Must precede the walk, since DrawTriangleFace looks its corners up by index; sprites and
    // lines project their own.
    ProjectObjectVertices(frame, scene.object, *context, true);
    frame.textureMaterial = TextureMaterial(scene.texture);
    SetMaterial(*context, &frame.textureMaterial);

    const ObjectRecord& object = scene.object;
    const ViewSettings& settings = scene.settings;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        const int mode = object.faceSelected[place.index] ? settings.shadeSelected : settings.shadeUnselected;
        // A hidden face skips SetFill but is still passed on with filled false, so the corners of
        // a hidden sprite or line are projected all the same.
        const bool filled = !object.faceHidden[place.index] && SetFill(frame.textureMaterial, mode);
        // Replaces the tint that TextureMaterial took from the texture.
        SetTint(frame.textureMaterial, face.material());
        switch (face.type()) {
            case FACE_SPRITE: DrawQuadFace(*context, SpriteQuad(frame.view, object, face), filled); break;
            case FACE_LINE: DrawQuadFace(*context, LineRibbon(frame.view, object, face), filled); break;
            default: DrawTriangleFace(frame, scene, *context, face, filled); break;
        }
    });
    if (!ReportWalk(walk, messages)) return false;
    return true;
}

}  // namespace gv
