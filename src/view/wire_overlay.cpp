/*
 * Draws the object's wire layer over the 3D view: normals, wireframe edges, vertex markers and
 * relative vertices, in that order. The first step projects the object's vertices into the frame,
 * and the later ones read those records through ProjectedVertex, so it has to run first. A broken
 * face stream met while drawing edges is reported as fatal and ends the overlay before the
 * markers.
 */
#include "view/wire_overlay.h"

#include <algorithm>

#include "model/message_texts.h"
#include "render/projection.h"
#include "view/face_shapes.h"
#include "view/overlay_colours.h"
#include "view/vertex_projection.h"

namespace gv {

namespace {

// A unit normal drawn 8 units long.
Vec3Fix NormalTip(const Vec3Fix& p, const Vec3Fix& n) {
    // Shifting as unsigned lets a large component wrap instead of overflowing as a signed value.
    // Negative ones come out right: -3 becomes -24.
    auto times8 = [](int32_t c) { return static_cast<int32_t>(static_cast<uint32_t>(c) << 3); };
    return VecAdd(p, {times8(n.x), times8(n.y), times8(n.z)});
}

void ProjectAndDrawNormals(ViewFrame& frame, const FrameScene& scene, RenderContext& context) {
    const ObjectRecord& object = scene.object;
    // Comes before the drawNormals test because edges and markers need the projections even with
    // normals switched off.
    ProjectObjectVertices(frame, object, context, false);
    if (!scene.settings.drawNormals) return;
    SetDrawColour(frame.canvas, COLOUR_NORMAL);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const RenderVertex* projected = frame.projectedVertices[i];
        if (!projected || !object.vertexSelected[i] || object.vertexHidden[i]) continue;
        const Vertex& vertex = object.vertices[i];
        const Vec3Fix p = ObjectPointToView(frame.view, {vertex.x, vertex.y, vertex.z});
        RenderVertex tip;
        // The tip is found in view space and projected into a local record, so it is not kept with
        // the object's vertices.
        ProjectPoint(context, NormalTip(p, ObjectNormalToView(frame.view, {vertex.nx, vertex.ny, vertex.nz})), tip);
        if (HasScreenPosition(*projected) && HasScreenPosition(tip))
            DrawLine(frame.canvas, projected->sx, projected->sy, tip.sx, tip.sy);
    }
}

void DrawEdge(Canvas& canvas, const RenderVertex* a, const RenderVertex* b) {
    // Null means the vertex was not projected. An edge lacking either end is left out whole, while
    // the face's other edges are still drawn.
    if (a && b && HasScreenPosition(*a) && HasScreenPosition(*b)) DrawLine(canvas, a->sx, a->sy, b->sx, b->sy);
}

void OutlineQuad(ViewFrame& frame, RenderContext& context, const std::optional<FaceQuad>& quad) {
    if (!quad) return;
    std::array<RenderVertex*, 4> k;
    ProjectQuad(context, *quad, 255, 255, 255, k);
    // Corners are joined in the order 0, 1, 3, 2, so the outline goes round the quad; edges 1-2
    // and 0-3 would be its diagonals.
    DrawEdge(frame.canvas, k[0], k[1]);
    DrawEdge(frame.canvas, k[1], k[3]);
    DrawEdge(frame.canvas, k[3], k[2]);
    DrawEdge(frame.canvas, k[2], k[0]);
}

void OutlineTriangle(ViewFrame& frame, const FrameScene& scene, ConstFaceView face) {
    const RenderVertex* a = ProjectedVertex(frame, face.vertex(0));
    const RenderVertex* b = ProjectedVertex(frame, face.vertex(1));
    const RenderVertex* c = ProjectedVertex(frame, face.vertex(2));
    // Culling needs all three screen positions; a triangle with a corner missing is kept and its
    // remaining edge, if any, is drawn. A cross product of zero, edge-on, is culled along with the
    // back faces.
    if (scene.settings.culling && a && b && c && HasScreenPosition(*a) && HasScreenPosition(*b) &&
        HasScreenPosition(*c) && ScreenCross(*a, *b, *c) >= 0)
        return;
    DrawEdge(frame.canvas, a, b);
    DrawEdge(frame.canvas, c, b);
    DrawEdge(frame.canvas, a, c);
}

bool DrawWireframe(ViewFrame& frame, const FrameScene& scene, RenderContext& context) {
    const ObjectRecord& object = scene.object;
    const ViewSettings& settings = scene.settings;
    // With neither group in wireframe the faces are not walked at all.
    if (settings.shadeSelected != SHADE_WIREFRAME && settings.shadeUnselected != SHADE_WIREFRAME) return true;
    return ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        const bool selected = object.faceSelected[place.index] != 0;
        // Each face follows the mode of its own group. With the default settings, selected faces
        // are textured and skipped here, and unselected ones are outlined in colorEdge0.
        const int mode = selected ? settings.shadeSelected : settings.shadeUnselected;
        if (object.faceHidden[place.index] || mode != SHADE_WIREFRAME) return;
        SetDrawColour(frame.canvas, static_cast<int32_t>(selected ? settings.colorEdge1 : settings.colorEdge0));
        switch (face.type()) {
            case FACE_SPRITE: OutlineQuad(frame, context, SpriteQuad(frame.view, object, face)); break;
            case FACE_LINE: OutlineQuad(frame, context, LineRibbon(frame.view, object, face)); break;
            default: OutlineTriangle(frame, scene, face); break;
        }
    }).ok;
}

void DrawMarker(Canvas& canvas, int marker, int32_t x, int32_t y) {
    switch (marker) {
        case MARKER_DOT: PutPixel(canvas, x, y); break;
        case MARKER_PLUS:
            DrawLine(canvas, x - 3, y, x + 3, y);
            DrawLine(canvas, x, y - 3, x, y + 3);
            break;
        case MARKER_CROSS:
            DrawLine(canvas, x - 5, y - 5, x + 5, y + 5);
            DrawLine(canvas, x - 5, y + 5, x + 5, y - 5);
            break;
        // MARKER_NONE and unknown values draw nothing.
        default: break;
    }
}

void DrawVertexMarkers(ViewFrame& frame, const FrameScene& scene) {
    const ObjectRecord& object = scene.object;
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const RenderVertex* v = ProjectedVertex(frame, i);
        // Stricter than for edges: a marker needs its vertex inside the view, not just a screen
        // position.
        if (object.vertexHidden[i] || !v || !IsInside(*v)) continue;
        SetDrawColour(frame.canvas, object.vertexSelected[i] ? COLOUR_SELECTED : COLOUR_UNSELECTED);
        DrawMarker(frame.canvas, scene.settings.vertexMarker, v->sx, v->sy);
    }
}

// Bound to the current atom face: the same three atoms in any order.
bool OnCurrentAtomFace(const VehicleRecord& vehicle, const RelativeVertex& rel) {
    if (vehicle.atomCount <= 0 || vehicle.atomFaceCount <= 0) return false;
    // The current index may be unset or out of range, so it is tested before it subscripts the
    // table.
    if (vehicle.currentAtomFace < 0 || vehicle.currentAtomFace >= vehicle.atomFaceCount) return false;
    const AtomFace& face = vehicle.atomFaces[vehicle.currentAtomFace];
    // Sorted copies make the comparison independent of order and leave the records untouched: (7,
    // 2, 5) and (5, 7, 2) both become (2, 5, 7).
    std::array<int32_t, 3> want{face.a, face.b, face.c}, have{rel.a, rel.b, rel.c};
    std::sort(want.begin(), want.end());
    std::sort(have.begin(), have.end());
    return want == have;
}

void DrawRelativeVertices(ViewFrame& frame, const FrameScene& scene) {
    const ObjectRecord& object = scene.object;
    // Clamped to the array's size, so a count out of range cannot carry the loop past its end.
    const int count = std::clamp(object.relativeVertexCount, 0, MAX_RELATIVE_VERTICES);
    for (int i = 0; i < count; ++i) {
        const RelativeVertex& rel = object.relativeVertices[i];
        // Must precede the cast, which would turn -1 into 4294967295.
        if (rel.vertex < 0) continue;
        const uint32_t vertex = static_cast<uint32_t>(rel.vertex);
        const RenderVertex* v = ProjectedVertex(frame, vertex);
        // The null test comes first: ProjectedVertex gives null for an index past the projected
        // count, which keeps such an index from reaching vertexHidden.
        if (!v || object.vertexHidden[vertex] || !HasScreenPosition(*v)) continue;
        SetDrawColour(frame.canvas, OnCurrentAtomFace(scene.vehicle, rel) ? COLOUR_SELECTED : COLOUR_RELATIVE_VERTEX);
        const int32_t x = v->sx, y = v->sy;
        // Four lines form a diamond reaching 2 pixels from the vertex, from the left corner over
        // the top, right and bottom back to the left.
        DrawLine(frame.canvas, x - 2, y, x, y - 2);
        DrawLine(frame.canvas, x, y - 2, x + 2, y);
        DrawLine(frame.canvas, x + 2, y, x, y + 2);
        DrawLine(frame.canvas, x, y + 2, x - 2, y);
    }
}

}  // namespace

bool DrawWireOverlay(ViewFrame& frame, const FrameScene& scene, Messages& messages) {
    RenderContext* context = frame.canvas.targets.renderer.get();
    // Without a ready renderer there is nothing to draw, and that counts as success; false is kept
    // for the broken face stream.
    if (!context || !RendererReady(*context)) return true;
    SetDrawTarget(frame.canvas, DRAW_TARGET_VIEW);
    ProjectAndDrawNormals(frame, scene, *context);
    if (!DrawWireframe(frame, scene, *context)) {
        messages.FatalError(text::UNHANDLED_FACE_TYPE);
        return false;
    }
    DrawVertexMarkers(frame, scene);
    if (scene.settings.drawRelVertices) DrawRelativeVertices(frame, scene);
    return true;
}

}  // namespace gv
