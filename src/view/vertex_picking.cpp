/*
 * Selects and picks object vertices by their screen positions from the last projection, and
 * carries a vertex selection over to texture points. Hidden vertices and those without a screen
 * position are passed over by ShownOnScreen, which both the rectangle and the mouse pick go
 * through. The texture-point functions work from a VertexSet, so the vertices matched by a
 * rectangle can be handed straight on.
 */
#include "view/vertex_picking.h"


namespace gv {

namespace {

// The mouse buttons among the mouseButtons bits (the others are Shift and Ctrl).
constexpr uint32_t ANY_BUTTON = 1 | 2 | 16;
constexpr int32_t PICK_DISTANCE = 5;

const RenderVertex* ShownOnScreen(const ObjectRecord& object, const ViewFrame& frame, uint32_t i) {
    if (object.vertexHidden[i]) return nullptr;
    const RenderVertex* v = ProjectedVertex(frame, i);
    return v && HasScreenPosition(*v) ? v : nullptr;
}

}  // namespace

bool SelectVerticesInRectangle(ObjectRecord& object, const ViewFrame& frame, const WindowRect& rect, int mode,
                               bool stopAtFirst, VertexSet* matched) {
    bool any = false;
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const RenderVertex* v = ShownOnScreen(object, frame, i);
        if (!v || v->sx < rect.x0 || v->sx > rect.x1 || v->sy < rect.y0 || v->sy > rect.y1) continue;
        ApplySelectMode(object.vertexSelected[i], mode);
        if (matched) matched->set(i);
        any = true;
        if (stopAtFirst) break;
    }
    return any;
}

bool SelectTexturePointsOfVertices(ObjectRecord& object, const VertexSet& vertices, int mode, bool stopAtFirst,
                                   Messages& messages) {
    bool any = false;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        for (int k = 0; k < face.stCount(); ++k) {
            const uint32_t vertex = PointVertex(face, k);
            // The range test comes first because bitset::test throws on an index beyond its size.
            if (vertex >= object.vertexCount || !vertices.test(vertex)) continue;
            ApplySelectMode(object.stSelected[place.firstPoint + k], mode);
            any = true;
            // False ends the face walk; true below goes on to the next face.
            if (stopAtFirst) return false;
        }
        return true;
    });
    ReportWalk(walk, messages);
    return any;
}

bool SelectTexturePointsOfSelectedVertices(ObjectRecord& object, int mode, bool stopAtFirst, Messages& messages) {
    VertexSet selected;
    for (uint32_t i = 0; i < object.vertexCount; ++i) selected.set(i, object.vertexSelected[i] != 0);
    return SelectTexturePointsOfVertices(object, selected, mode, stopAtFirst, messages);
}

uint32_t PickVertex(const ObjectRecord& object, const ViewFrame& frame, int32_t x, int32_t y) {
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const RenderVertex* v = ShownOnScreen(object, frame, i);
        if (!v) continue;
        // Differences are taken in 64 bits so they cannot overflow. The strict limits accept
        // offsets from -4 to 4 on each axis, a square and not a circle.
        const int64_t dx = int64_t(v->sx) - x, dy = int64_t(v->sy) - y;
        if (dx > -PICK_DISTANCE && dx < PICK_DISTANCE && dy > -PICK_DISTANCE && dy < PICK_DISTANCE) return i + 1;
    }
    return 0;
}

uint32_t PickVertexOnRelease(const ObjectRecord& object, const ViewFrame& frame, const PointerInput& input,
                             uint32_t button) {
    // With buttons 1 and 2 held, letting go of 1 first is no release, as 2 is still down; letting
    // go of 2 later counts for button 2 alone.
    const bool released = (input.prevButtons & button) != 0 && (input.mouseButtons & ANY_BUTTON) == 0;
    return released ? PickVertex(object, frame, input.mouseX, input.mouseY) : 0;
}

}  // namespace gv
