/*
 * Draws two overlays on the rendered view: the ties between object vertices and atom faces, and
 * the highlighted atoms, links and vertices. Both give up without a ready renderer, since its
 * context is needed to project positions to the screen. Each then selects the view as draw target,
 * projects its points and draws lines between those that have a screen position. Indices are
 * checked before they reach a table, and entries that fail are left out.
 */
#include "view/binding_overlay.h"

#include <algorithm>

#include "render/projection.h"

namespace gv {

namespace {

// Colours of the faces' bindings, in turn by face index; none is one of the
// vehicle overlay's own.
constexpr int32_t FACE_COLOURS[] = {0xFFC000, 0x00C0FF, 0xC080FF, 0x80FF00, 0xFF6060, 0x00FFC0, 0xFFFF80, 0xFF80C0};
constexpr int32_t COLOUR_NO_FACE = 0xFF0000;
constexpr int32_t COLOUR_CURRENT_BINDING = 0xFFFFFF;
constexpr int32_t COLOUR_UNBOUND = 0xFF8000;
constexpr int32_t COLOUR_HIGHLIGHT = 0xFFFF00;

// The coordinates may be used only when shown is true; callers test it before drawing.
struct ScreenPoint {
    int32_t x = 0, y = 0;
    bool shown = false;
};

// Moves the point from object to view space first, then projects it with the renderer's context.
ScreenPoint Project(const ViewFrame& frame, const RenderContext& context, const Vec3Fix& p) {
    RenderVertex v;
    ProjectPoint(context, ObjectPointToView(frame.view, p), v);
    return {v.sx, v.sy, HasScreenPosition(v)};
}

Vec3Fix VertexPosition(const ObjectRecord& object, int32_t i) {
    const Vertex& v = object.vertices[i];
    return {v.x, v.y, v.z};
}

// Compares the atoms without regard to order by sorting copies: 5 2 9 matches 9 5 2.
bool SameAtoms(const RelativeVertex& r, const AtomFace& f) {
    int32_t p[3] = {r.a, r.b, r.c}, q[3] = {f.a, f.b, f.c};
    std::sort(p, p + 3);
    std::sort(q, q + 3);
    return std::equal(p, p + 3, q);
}

// The index of the atom face with the binding's atoms; -1 when there is none.
int32_t FaceOf(const VehicleRecord& vehicle, const RelativeVertex& r) {
    // The first match wins, so with two faces on the same atoms a binding takes the lower index.
    for (int32_t i = 0; i < vehicle.atomFaceCount; ++i)
        if (SameAtoms(r, vehicle.atomFaces[i])) return i;
    return -1;
}

Vec3Fix FaceMiddle(const VehicleRecord& vehicle, const RelativeVertex& r) {
    const Vec3Fix a = AtomPosition(vehicle.atoms[r.a]), b = AtomPosition(vehicle.atoms[r.b]),
                  c = AtomPosition(vehicle.atoms[r.c]);
    // Sums in 64 bits, because three coordinates of 2000000000 add up to 6000000000, far beyond 32
    // bits. The mean itself fits again. Division rounds towards zero.
    auto third = [](int64_t p, int64_t q, int64_t s) { return static_cast<int32_t>((p + q + s) / 3); };
    return {third(a.x, b.x, c.x), third(a.y, b.y, c.y), third(a.z, b.z, c.z)};
}

void DrawCross(Canvas& canvas, const ScreenPoint& p, int32_t half) {
    DrawLine(canvas, p.x - half, p.y - half, p.x + half + 1, p.y + half + 1);
    DrawLine(canvas, p.x - half, p.y + half, p.x + half + 1, p.y - half - 1);
}

// The sign is tested first; cast to unsigned, a negative index would become a large positive one.
bool IsVertex(const ObjectRecord& object, int32_t i) { return i >= 0 && static_cast<uint32_t>(i) < object.vertexCount; }

void DrawBinding(ViewFrame& frame, const RenderContext& context, const FrameScene& scene, const RelativeVertex& r) {
    const VehicleRecord& vehicle = scene.vehicle;
    // All four indices are checked here because VertexPosition and FaceMiddle use them without a
    // test.
    if (!IsVertex(scene.object, r.vertex) || !IsAtomIndex(vehicle, r.a) || !IsAtomIndex(vehicle, r.b) ||
        !IsAtomIndex(vehicle, r.c))
        return;
    const ScreenPoint from = Project(frame, context, VertexPosition(scene.object, r.vertex));
    const ScreenPoint to = Project(frame, context, FaceMiddle(vehicle, r));
    if (!from.shown || !to.shown) return;
    const int32_t face = FaceOf(vehicle, r);
    // Without the test for face >= 0, a binding that matches no face (-1) would pass for the
    // current one whenever currentAtomFace is -1.
    const bool current = face >= 0 && face == vehicle.currentAtomFace;
    // White takes precedence, then the colour for no matching face. The remainder is reached only
    // with an index of 0 or more: face 9 of the 8 colours takes entry 1.
    SetDrawColour(frame.canvas, current   ? COLOUR_CURRENT_BINDING
                                : face < 0 ? COLOUR_NO_FACE
                                           : FACE_COLOURS[face % std::size(FACE_COLOURS)]);
    DrawLine(frame.canvas, from.x, from.y, to.x, to.y);
    if (current) DrawCross(frame.canvas, from, 2);
}

// Marks the vertices named by a binding, then crosses the rest unless they are hidden. A binding
// counts here even if its atoms are missing, so its vertex gets neither a line nor a cross.
void DrawUnbound(ViewFrame& frame, const RenderContext& context, const ObjectRecord& object) {
    std::vector<uint8_t> bound(object.vertexCount, 0);
    // The range test guards the write into `bound`, which has one slot per object vertex.
    for (int i = 0; i < object.relativeVertexCount; ++i)
        if (IsVertex(object, object.relativeVertices[i].vertex)) bound[object.relativeVertices[i].vertex] = 1;
    SetDrawColour(frame.canvas, COLOUR_UNBOUND);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        if (bound[i] || object.vertexHidden[i]) continue;
        const ScreenPoint p = Project(frame, context, VertexPosition(object, static_cast<int32_t>(i)));
        if (p.shown) DrawCross(frame.canvas, p, 3);
    }
}

// Returns null both when there is no renderer and when it is not ready, so callers need a single
// test.
const RenderContext* ReadyContext(const ViewFrame& frame) {
    const RenderContext* context = frame.canvas.targets.renderer.get();
    return context && RendererReady(*context) ? context : nullptr;
}

}  // namespace

void DrawBindingOverlay(ViewFrame& frame, const FrameScene& scene) {
    const RenderContext* context = ReadyContext(frame);
    const ObjectRecord& object = scene.object;
    // With no bindings at all, DrawUnbound would put a cross on every visible vertex.
    if (!context || object.relativeVertexCount == 0) return;
    SetDrawTarget(frame.canvas, DRAW_TARGET_VIEW);
    for (int i = 0; i < object.relativeVertexCount; ++i)
        DrawBinding(frame, *context, scene, object.relativeVertices[i]);
    DrawUnbound(frame, *context, object);
}

void DrawHighlightOverlay(ViewFrame& frame, const FrameScene& scene) {
    const RenderContext* context = ReadyContext(frame);
    if (!context || !scene.highlight) return;
    const VehicleRecord& vehicle = scene.vehicle;
    SetDrawTarget(frame.canvas, DRAW_TARGET_VIEW);
    SetDrawColour(frame.canvas, COLOUR_HIGHLIGHT);
    // Indexes the atom table unchecked, so each use below tests IsAtomIndex first.
    auto atomPoint = [&](int32_t atom) { return Project(frame, *context, AtomPosition(vehicle.atoms[atom])); };
    for (int32_t link : scene.highlight->links) {
        // An index outside the link table is skipped, and the rest of the highlight is still
        // drawn.
        if (link < 0 || link >= vehicle.linkCount) continue;
        const LinkRecord& l = vehicle.links[link];
        if (!IsAtomIndex(vehicle, l.atomA) || !IsAtomIndex(vehicle, l.atomB)) continue;
        const ScreenPoint a = atomPoint(l.atomA), b = atomPoint(l.atomB);
        if (a.shown && b.shown) DrawLine(frame.canvas, a.x, a.y, b.x, b.y);
    }
    // Drawn after the links, so the boxes lie over the lines that meet at their atoms.
    for (int32_t atom : scene.highlight->atoms) {
        if (!IsAtomIndex(vehicle, atom)) continue;
        const ScreenPoint p = atomPoint(atom);
        if (!p.shown) continue;
        // Half the side of the box: an atom at (100, 50) gets corners (94, 44) and (106, 56). Each
        // of the four lines starts where the one before ended.
        constexpr int32_t H = 6;
        DrawLine(frame.canvas, p.x - H, p.y - H, p.x + H, p.y - H);
        DrawLine(frame.canvas, p.x + H, p.y - H, p.x + H, p.y + H);
        DrawLine(frame.canvas, p.x + H, p.y + H, p.x - H, p.y + H);
        DrawLine(frame.canvas, p.x - H, p.y + H, p.x - H, p.y - H);
    }
    for (int32_t vertex : scene.highlight->vertices) {
        if (!IsVertex(scene.object, vertex)) continue;
        const ScreenPoint p = Project(frame, *context, VertexPosition(scene.object, vertex));
        if (p.shown) DrawCross(frame.canvas, p, 4);
    }
}

}  // namespace gv
