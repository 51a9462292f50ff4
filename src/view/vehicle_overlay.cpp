/*
 * Draws the vehicle in two places: centre, atoms, links and atom faces over the 3D view, and dirt
 * triangles over the texture window. For the 3D view each atom is projected once into
 * ProjectedAtoms while the atoms are drawn; links, faces and current items then look their corners
 * up there, so that pass must come first. Current items come last to lie on top. Both entry points
 * check HasAtoms before anything else, because the averaging and the fixed-size table depend on
 * it.
 */
#include "view/vehicle_overlay.h"

#include <cmath>

#include "render/projection.h"
#include "view/face_shapes.h"
#include "view/overlay_colours.h"

namespace gv {

namespace {

// The atoms projected once, with room for a full table.
struct ProjectedAtoms {
    std::array<RenderVertex, MAX_ATOMS> atoms;
    int count = 0;
    // The index is checked before the entry is read, so link and face indices can be passed in
    // unchecked. Null also stands for an atom without a screen position; callers then leave the
    // line or face out.
    const RenderVertex* At(int32_t index) const {
        return index >= 0 && index < count && HasScreenPosition(atoms[index]) ? &atoms[index] : nullptr;
    }
};

void DrawPlus(Canvas& canvas, int32_t x, int32_t y, int32_t half) {
    DrawLine(canvas, x - half, y, x + half, y);
    DrawLine(canvas, x, y - half, x, y + half);
}

void DrawCentre(ViewFrame& frame, const RenderContext& context, const VehicleRecord& vehicle) {
    // Plain mean of the positions, each atom counted once. The sums are doubles so that large
    // coordinates cannot overflow an integer. Dividing by atomCount relies on HasAtoms having
    // ruled out zero.
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < vehicle.atomCount; ++i) {
        sum[0] += vehicle.atoms[i].x;
        sum[1] += vehicle.atoms[i].y;
        sum[2] += vehicle.atoms[i].z;
    }
    const Vec3Fix centre{TruncateToInt32(sum[0] / vehicle.atomCount), TruncateToInt32(sum[1] / vehicle.atomCount),
                         TruncateToInt32(sum[2] / vehicle.atomCount)};
    RenderVertex p;
    ProjectPoint(context, ObjectPointToView(frame.view, centre), p);
    if (!IsInside(p)) return;
    SetDrawColour(frame.canvas, COLOUR_UNSELECTED);
    DrawPlus(frame.canvas, p.sx, p.sy, 3);
}

void DrawOctagon(Canvas& canvas, int32_t x, int32_t y, int32_t r) {
    // The diagonal corners lie three quarters of r out on both axes: r = 8 gives q = 8 - 2 = 6, so
    // the corners include (x - 8, y), (x - 6, y - 6) and (x, y - 8).
    const int32_t q = r - (r >> 2);
    const int32_t px[8] = {x - r, x - q, x, x + q, x + r, x + q, x, x - q};
    const int32_t py[8] = {y, y - q, y - r, y - q, y, y + q, y + r, y + q};
    for (int k = 0; k < 8; ++k) DrawLine(canvas, px[k], py[k], px[(k + 1) % 8], py[(k + 1) % 8]);
}

void ProjectAndDrawAtoms(ViewFrame& frame, const RenderContext& context, const VehicleRecord& vehicle,
                         ProjectedAtoms& projected) {
    SetDrawColour(frame.canvas, COLOUR_ATOM);
    projected.count = vehicle.atomCount;
    for (int i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& atom = vehicle.atoms[i];
        const Vec3Fix p = ObjectPointToView(frame.view, AtomPosition(atom));
        // The record is kept even when the atom is not inside the view, because a link or face may
        // still use its screen position.
        RenderVertex& a = projected.atoms[i];
        RenderVertex raised;
        ProjectPoint(context, p, a);
        // A second point, raised by the radius along the view's y axis at the same depth, measures
        // the radius in pixels: screen rows 100 and 92 give an octagon of radius 8.
        ProjectPoint(context, {p.x, WrapAdd(p.y, ViewLength(frame.view, atom.radius)), p.z}, raised);
        if (!IsInside(a)) continue;
        PutPixel(frame.canvas, a.sx, a.sy);
        DrawOctagon(frame.canvas, a.sx, a.sy, int32_t(a.sy) - raised.sy);
    }
}

int32_t LinkColour(const LinkRecord& link) {
    // Tested before rigidity, so a link that meets both tests gets the zero-force colour.
    if (IsZeroForceLink(link)) return COLOUR_ZERO_FORCE_LINK;
    return IsRigidLink(link) ? COLOUR_RIGID_LINK : COLOUR_SPRING_LINK;
}

void DrawLink(Canvas& canvas, const ProjectedAtoms& atoms, const LinkRecord& link) {
    const RenderVertex* a = atoms.At(link.atomA);
    const RenderVertex* b = atoms.At(link.atomB);
    if (a && b) DrawLine(canvas, a->sx, a->sy, b->sx, b->sy);
}

// Edges a-b, a-c, c-b in the front or back colour; nothing when a corner has
// no screen position.
void DrawAtomFace(Canvas& canvas, const ProjectedAtoms& atoms, const AtomFace& face, int32_t front, int32_t back) {
    const RenderVertex* a = atoms.At(face.a);
    const RenderVertex* b = atoms.At(face.b);
    const RenderVertex* c = atoms.At(face.c);
    if (!a || !b || !c) return;
    // A negative cross product is the front. Zero, a face seen edge-on, takes the back colour.
    SetDrawColour(canvas, ScreenCross(*a, *b, *c) < 0 ? front : back);
    DrawLine(canvas, a->sx, a->sy, b->sx, b->sy);
    DrawLine(canvas, a->sx, a->sy, c->sx, c->sy);
    DrawLine(canvas, c->sx, c->sy, b->sx, b->sy);
}

void DrawLinksAndFaces(ViewFrame& frame, const FrameScene& scene, const ProjectedAtoms& atoms) {
    const VehicleRecord& vehicle = scene.vehicle;
    if (scene.settings.drawLinks) {
        for (int i = 0; i < vehicle.linkCount; ++i) {
            SetDrawColour(frame.canvas, LinkColour(vehicle.links[i]));
            DrawLink(frame.canvas, atoms, vehicle.links[i]);
        }
    }
    if (scene.settings.drawAtomFaces) {
        for (int i = 0; i < vehicle.atomFaceCount; ++i)
            DrawAtomFace(frame.canvas, atoms, vehicle.atomFaces[i], COLOUR_ATOM_FACE_FRONT, COLOUR_ATOM_FACE_BACK);
    }
}

void DrawCurrentItems(ViewFrame& frame, const FrameScene& scene, const ProjectedAtoms& atoms) {
    const VehicleRecord& vehicle = scene.vehicle;
    // The plus and the current link both use this colour. DrawAtomFace sets a colour of its own,
    // so the face has to come after them.
    SetDrawColour(frame.canvas, COLOUR_CURRENT);
    if (const RenderVertex* atom = atoms.At(vehicle.currentAtom)) DrawPlus(frame.canvas, atom->sx, atom->sy, 5);
    // The current link is white too, whether or not an atom is current.
    if (scene.settings.drawLinks && HasCurrentLink(vehicle))
        DrawLink(frame.canvas, atoms, vehicle.links[vehicle.currentLink]);
    // Unlike atoms, which At checks, the face index needs its range tested here before it
    // subscripts the table.
    if (scene.settings.drawAtomFaces && vehicle.currentAtomFace >= 0 &&
        vehicle.currentAtomFace < vehicle.atomFaceCount)
        DrawAtomFace(frame.canvas, atoms, vehicle.atomFaces[vehicle.currentAtomFace], COLOUR_CURRENT,
                     COLOUR_CURRENT_BACK);
}

// Dirt corners are 16.16 texels, scaled like the 256-texel square.
WindowPoint DirtCorner(const TextureWindowScales& scales, const TextureView& view, Fixed16 s, Fixed16 t) {
    // The subtraction is done in double, so distant corners cannot overflow. At 1/16384 pixel per
    // unit (4 pixels a texel), s = 131072 and viewLeft = 65536 give 65536 / 16384 = 4 pixels.
    return {TruncateToInt32((double(s) - view.viewLeft) * double(scales.pixelsPerUnitX)),
            TruncateToInt32((double(t) - view.viewTop) * double(scales.pixelsPerUnitY))};
}

int32_t DirtColour(const VehicleRecord& vehicle, int atom, int triangle) {
    // The current triangle's colour wins over the one shared by the current atom's triangles.
    if (triangle == vehicle.currentDirtTriangle) return COLOUR_CURRENT_DIRT;
    return atom == vehicle.currentAtom ? COLOUR_CURRENT_BACK : COLOUR_DIRT;
}

bool HasAtoms(const VehicleRecord& vehicle) { return vehicle.atomCount > 0 && vehicle.atomCount <= MAX_ATOMS; }

}  // namespace

void DrawDirtTriangles(Canvas& canvas, const TextureWindowScales& scales, const FrameScene& scene) {
    const VehicleRecord& vehicle = scene.vehicle;
    if (!HasAtoms(vehicle) || scales.pixelsPerUnitX == 0 || scales.pixelsPerUnitY == 0) return;
    SetDrawTarget(canvas, DRAW_TARGET_TEXTURE);
    for (int atom = 0; atom < vehicle.atomCount; ++atom) {
        const AtomRecord& record = vehicle.atoms[atom];
        for (int32_t k = 0; k < record.dirtCount; ++k) {
            // Each atom owns a run of dirtCount entries from dirtStart in one shared table. The
            // 64-bit sum keeps a start near the int32 limit from overflowing before the range
            // test.
            const int64_t index = int64_t(record.dirtStart) + k;
            // Once past the end, later entries of the run are outside too, so the run is dropped
            // from here on. The other atoms still draw theirs.
            if (index < 0 || index >= vehicle.dirtTriangleCount) break;
            const DirtTriangle& d = vehicle.dirtTriangles[index];
            const WindowPoint c0 = DirtCorner(scales, scene.textureView, d.s0, d.t0);
            const WindowPoint c1 = DirtCorner(scales, scene.textureView, d.s1, d.t1);
            const WindowPoint c2 = DirtCorner(scales, scene.textureView, d.s2, d.t2);
            SetDrawColour(canvas, DirtColour(vehicle, atom, static_cast<int>(index)));
            DrawLine(canvas, c0.x, c0.y, c1.x, c1.y);
            DrawLine(canvas, c0.x, c0.y, c2.x, c2.y);
            canvas.lineStepShift = 2;  // the third edge dotted
            DrawLine(canvas, c2.x, c2.y, c1.x, c1.y);
            // The shift is canvas state and outlives the call, so it is put back or the next
            // triangle's solid edges would be dotted too.
            canvas.lineStepShift = 0;
        }
    }
}

void DrawVehicleOverlay(ViewFrame& frame, const FrameScene& scene) {
    const VehicleRecord& vehicle = scene.vehicle;
    const RenderContext* context = frame.canvas.targets.renderer.get();
    if (!HasAtoms(vehicle) || !context || !RendererReady(*context)) return;
    SetDrawTarget(frame.canvas, DRAW_TARGET_VIEW);
    ProjectedAtoms atoms;
    DrawCentre(frame, *context, vehicle);
    ProjectAndDrawAtoms(frame, *context, vehicle, atoms);
    DrawLinksAndFaces(frame, scene, atoms);
    DrawCurrentItems(frame, scene, atoms);
}

}  // namespace gv
