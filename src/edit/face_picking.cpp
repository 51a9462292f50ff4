/*
 * Tests the faces of an object against the mouse, in the 3D view by projected points and depth and
 * in the texture view by window positions. The 3D picks walk the whole stream and keep the hit of
 * least depth, while the texture pick acts on each hit during the walk. Both face picks go through
 * SelectFaceByClick and then copy its result to the face's texture points. PickTexel3D leaves the
 * object alone and writes only the paint points.
 */
#include "edit/face_picking.h"

#include <optional>
#include <utility>

#include "render/projection.h"
#include "view/face_shapes.h"
#include "view/input_state.h"

namespace gv {

namespace {

// Starting depth of the nearest-hit searches; as they compare strictly, a hit at this depth or
// beyond is not taken.
constexpr float FAR_AWAY = 1000000.0f;

struct Barycentric {
    double u = 0, v = 0;
};

// (px, py) - P2 = u (P0 - P2) + v (P1 - P2), solved by Cramer's rule; nothing
// when the point is outside (or the triangle has no area).
std::optional<Barycentric> InsideTriangle(double px, double py, const double (&x)[3], const double (&y)[3]) {
    // With P0 = (4, 0), P1 = (0, 4), P2 = (0, 0) and the point (1, 1), the determinant is 16 and u
    // = v = 4 / 16 = 0.25, which leaves a weight of 0.5 for P2.
    const double ax = x[0] - x[2], ay = y[0] - y[2], bx = x[1] - x[2], by = y[1] - y[2];
    const double determinant = ax * by - bx * ay;
    if (determinant == 0) return std::nullopt;
    const double qx = px - x[2], qy = py - y[2];
    const Barycentric c{(qx * by - bx * qy) / determinant, (ax * qy - qx * ay) / determinant};
    // Points exactly on an edge count as inside. Dividing by the signed determinant makes the test
    // work for either winding, so callers that care about facing must check it themselves.
    if (c.u < 0 || c.v < 0 || c.u + c.v > 1) return std::nullopt;
    return c;
}

// The inside test on three projected points; the depth at the hit.
std::optional<float> ScreenHit(const PointerInput& input, const RenderVertex& p0, const RenderVertex& p1,
                               const RenderVertex& p2, Barycentric* where = nullptr) {
    const double x[3] = {double(p0.sx), double(p1.sx), double(p2.sx)};
    const double y[3] = {double(p0.sy), double(p1.sy), double(p2.sy)};
    const auto c = InsideTriangle(input.mouseX, input.mouseY, x, y);
    if (!c) return std::nullopt;
    if (where) *where = *c;
    // The depth is blended with the same weights as the position: u = v = 0.25 with depths 120,
    // 140 and 100 gives 100 + 5 + 10 = 115.
    return float(p2.z + c->u * (p0.z - p2.z) + c->v * (p1.z - p2.z));
}

// A front-facing triangle's hit and depth.
std::optional<float> TriangleHit(const ViewFrame& frame, ConstFaceView face, const PointerInput& input,
                                 Barycentric* where = nullptr) {
    const RenderVertex* p[3];
    // One corner without a usable screen position rules out the whole triangle; it is not clipped.
    for (int k = 0; k < 3; ++k)
        if (!(p[k] = ProjectedOnScreen(frame, face.vertex(k)))) return std::nullopt;
    // A negative cross product means facing the viewer; zero, a triangle seen edge-on, is rejected
    // with the back faces.
    if (ScreenCross(*p[0], *p[1], *p[2]) >= 0) return std::nullopt;
    return ScreenHit(input, *p[0], *p[1], *p[2], where);
}

RenderVertex Project(const ViewFrame& frame, const Vec3Fix& cameraSpace) {
    RenderVertex out;
    ProjectPoint(*frame.canvas.targets.renderer, cameraSpace, out);
    return out;
}

// The sprite's square between its projected top-left and bottom-right
// corners; its depth is the centre's camera-space z, taken raw.
std::optional<float> SpriteHit(const ViewFrame& frame, const ObjectRecord& object, ConstFaceView face,
                               const PointerInput& input) {
    // The face's vertex number comes from the stream, so it is checked before it indexes the
    // vertex table.
    if (face.vertex(0) >= object.vertexCount) return std::nullopt;
    const Vertex& v = object.vertices[face.vertex(0)];
    const Vec3Fix c = ObjectPointToView(frame.view, {v.x, v.y, v.z});
    const int32_t r = face.radius(0);
    // The radius is added to y for the top corner because camera y grows upward while screen y
    // grows downward; the range test below relies on low having the smaller screen coordinates.
    const RenderVertex low = Project(frame, {WrapSub(c.x, r), WrapAdd(c.y, r), c.z});
    const RenderVertex high = Project(frame, {WrapAdd(c.x, r), WrapSub(c.y, r), c.z});
    if (!HasScreenPosition(low) || !HasScreenPosition(high)) return std::nullopt;
    if (input.mouseX < low.sx || input.mouseX > high.sx || input.mouseY < low.sy || input.mouseY > high.sy)
        return std::nullopt;
    return float(c.z);
}

// The band the view draws for a line, as its two triangles.
std::optional<float> LineHit(const ViewFrame& frame, const ObjectRecord& object, ConstFaceView face,
                             const PointerInput& input) {
    const auto band = LineRibbon(frame.view, object, face);
    if (!band) return std::nullopt;
    RenderVertex q[4];
    for (int k = 0; k < 4; ++k) {
        q[k] = Project(frame, band->corners[k]);
        if (!HasScreenPosition(q[k])) return std::nullopt;
    }
    // The triangles (0, 1, 2) and (1, 3, 2) share the edge from corner 1 to corner 2 and together
    // cover the band. No facing test is needed, as the inside test accepts both windings.
    if (auto depth = ScreenHit(input, q[0], q[1], q[2])) return depth;
    return ScreenHit(input, q[1], q[3], q[2]);
}

// A face's texture-point flags lie side by side from firstPoint on, in the order of its corners.
void SetFacePoints(ObjectRecord& object, const FacePlace& place, int count, uint8_t value) {
    for (int k = 0; k < count; ++k) object.stSelected[place.firstPoint + k] = value;
}

// Vertex numbers beyond the table are skipped, so a bad one in the stream cannot write outside the
// used flags.
void SetFaceVertices(ObjectRecord& object, ConstFaceView face, uint8_t value) {
    for (int k = 0; k < face.vertexCount(); ++k)
        if (face.vertex(k) < object.vertexCount) object.vertexSelected[face.vertex(k)] = value;
}

}  // namespace

int SelectFaceByClick(ObjectRecord& object, ConstFaceView face, int index, uint32_t mask,
                      const PointerInput& input) {
    if (object.faceHidden[index]) return 0;
    const bool shift = input.mouseButtons & BUTTON_SHIFT, ctrl = input.mouseButtons & BUTTON_CTRL;
    uint8_t selected;
    if (shift && ctrl) return 0;
    if (ctrl) {
        selected = 0;
    } else if (shift) {
        // While the button stays down the face keeps its state, which is returned so that callers
        // set the texture points to match. Without this a held button would toggle the face again
        // each turn.
        if (input.prevButtons & mask) return object.faceSelected[index] ? 1 : 0;
        selected = object.faceSelected[index] ? 0 : 1;
    } else {
        selected = 1;
    }
    object.faceSelected[index] = selected;
    // Vertices are shared, so deselecting one face also clears the corners it has in common with
    // faces that stay selected.
    SetFaceVertices(object, face, selected);
    return selected;
}

int PickFace3D(ObjectRecord& object, const ViewFrame& frame, const PointerInput& input, uint32_t mask,
               Messages& messages) {
    if (!(input.mouseButtons & mask) || !frame.canvas.targets.renderer) return 0;
    float best = FAR_AWAY;
    std::optional<FacePlace> winner;
    // The click waits until the walk is over, since the nearest face is known only then; until
    // that point only its place is kept.
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (object.faceHidden[place.index]) return;
        std::optional<float> depth;
        if (face.type() == FACE_SPRITE) depth = SpriteHit(frame, object, face, input);
        else if (face.type() == FACE_LINE) depth = LineHit(frame, object, face, input);
        else depth = TriangleHit(frame, face, input);
        // Strictly less, so of two faces at equal depth the earlier in the stream wins.
        if (depth && *depth < best) {
            best = *depth;
            winner = place;
        }
    });
    if (!ReportWalk(walk, messages) || !winner) return 0;
    // The result is used unchecked because the position comes from the walk just completed and the
    // stream has not changed since.
    const ConstFaceView face = *FaceAt(std::as_const(object.faces), winner->position);
    const int result = SelectFaceByClick(object, face, winner->index, mask, input);
    SetFacePoints(object, *winner, face.stCount(), uint8_t(result));
    countFaces(object, messages);
    // Counting from 1 leaves 0 free to mean that nothing was picked.
    return winner->index + 1;
}

void SelectStsOfSelectedFaces(ObjectRecord& object, Messages& messages) {
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        // Only adds to the selection: the points of unselected faces keep their flags.
        if (object.faceSelected[place.index]) SetFacePoints(object, place, face.stCount(), 1);
    });
    if (ReportWalk(walk, messages)) countFaces(object, messages);
}

int PickFaceTexture(ObjectRecord& object, const ViewFrame& frame, const TextureViewTransform& transform,
                    const PointerInput& input, uint32_t mask, Messages& messages) {
    if (!(input.mouseButtons & mask) || !TextureViewShown(frame)) return 0;
    // The shapes in window pixels, placed exactly as the texture layout draws
    // them, so that a click hits what it is over at any size, zoom and scroll.
    const double px = input.mouseX, py = input.mouseY;
    int hits = 0;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (object.faceHidden[place.index]) return;
        WindowPoint p[3];
        for (int k = 0; k < face.stCount(); ++k) p[k] = TexturePointToWindow(transform, face.s(k), face.t(k));
        bool inside;
        if (face.type() == FACE_TRIANGLE) {
            const double x[3] = {double(p[0].x), double(p[1].x), double(p[2].x)};
            const double y[3] = {double(p[0].y), double(p[1].y), double(p[2].y)};
            inside = InsideTriangle(px, py, x, y).has_value();
        } else {
            // Sprites and lines are hit anywhere in the rectangle from p[0], taken as its top-left
            // corner, to p[1], its bottom-right, borders included.
            inside = p[0].x <= px && px <= p[1].x && p[0].y <= py && py <= p[1].y;
        }
        if (!inside) return;
        ++hits;
        // Texture shapes may overlap and there is no depth to choose by, so each one under the
        // mouse is clicked. With Shift, each toggles by its own state.
        const int result = SelectFaceByClick(object, face, place.index, mask, input);
        SetFacePoints(object, place, face.stCount(), uint8_t(result));
    });
    // Faces clicked before a bad record was met stay clicked and are still counted in the result.
    if (ReportWalk(walk, messages)) countFaces(object, messages);
    return hits;
}

bool PickTexel3D(const ObjectRecord& object, const ViewFrame& frame, const PointerInput& input,
                 PaintPoints& paint, Messages& messages) {
    float best = FAR_AWAY;
    bool hit = false;
    int32_t s = 0, t = 0;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        if (face.type() != FACE_TRIANGLE) return;
        Barycentric where;
        const auto depth = TriangleHit(frame, face, input, &where);
        if (!depth || *depth >= best) return;
        best = *depth;
        hit = true;
        // The same weights blend the texture point: s values 640, 320 and 64 with u = v = 0.25
        // give 64 + 144 + 64 = 272. Converting to double before subtracting keeps the differences
        // from overflowing.
        s = TruncateToInt32(face.s(2) + where.u * (double(face.s(0)) - face.s(2)) +
                            where.v * (double(face.s(1)) - face.s(2)));
        t = TruncateToInt32(face.t(2) + where.u * (double(face.t(0)) - face.t(2)) +
                            where.v * (double(face.t(1)) - face.t(2)));
    });
    if (!ReportWalk(walk, messages) || !hit) return false;
    // Reached only on a hit, so a miss leaves both positions as they were. The current point must
    // be saved before it is overwritten.
    paint.prevS = paint.s;
    paint.prevT = paint.t;
    paint.s = s;
    paint.t = t;
    return true;
}

}  // namespace gv
