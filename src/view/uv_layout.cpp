/*
 * Draws the object's texture-coordinate outlines, selected points and shadow into the texture
 * target, all through one transform built from the frame's scales. The face stream is walked
 * twice, outlines first and points second, so a selected point's pixel lies over the lines. When
 * either walk fails, the steps after it are skipped and the result is false.
 */
#include "view/uv_layout.h"

#include "view/overlay_colours.h"

namespace gv {

namespace {

void Polygon(Canvas& canvas, const WindowPoint* p, int count) {
    for (int k = 0; k < count; ++k) {
        const WindowPoint& a = p[k];
        const WindowPoint& b = p[(k + 1) % count];
        DrawLine(canvas, a.x, a.y, b.x, b.y);
    }
}

void DrawFacePoints(Canvas& canvas, const TextureViewTransform& transform, ConstFaceView face) {
    auto at = [&](int32_t s, int32_t t) { return TexturePointToWindow(transform, s, t); };
    const int32_t s0 = face.s(0), t0 = face.t(0), s1 = face.s(1), t1 = face.t(1);
    // A sprite's points 0 and 1 are opposite corners of a rectangle: (10, 20) and (50, 60) give
    // corners (10, 60), (50, 60), (50, 20) and (10, 20).
    if (face.type() == FACE_SPRITE) {
        const WindowPoint p[4] = {at(s0, t1), at(s1, t1), at(s1, t0), at(s0, t0)};
        Polygon(canvas, p, 4);
    } else if (face.type() == FACE_LINE) {
        const WindowPoint p[4] = {at(s0, t0), at(s0, t1), at(s1, t1), at(s1, t0)};
        Polygon(canvas, p, 4);
    } else {
        // Point 2 is read in this branch alone, since the rectangles above need two points.
        const WindowPoint p0 = at(s0, t0), p1 = at(s1, t1), p2 = at(face.s(2), face.t(2));
        DrawLine(canvas, p0.x, p0.y, p1.x, p1.y);
        DrawLine(canvas, p2.x, p2.y, p1.x, p1.y);
        DrawLine(canvas, p0.x, p0.y, p2.x, p2.y);
    }
}

int32_t FaceColour(const ObjectRecord& object, int face) {
    // Hidden wins over selected.
    if (object.faceHidden[face]) return COLOUR_HIDDEN_FACE;
    return object.faceSelected[face] ? COLOUR_SELECTED : COLOUR_UNSELECTED;
}

void DrawShadow(Canvas& canvas, const TextureViewTransform& transform, const ShadowProperties& shadow) {
    WindowPoint p[4];
    for (int k = 0; k < 4; ++k) p[k] = TextureFractionToWindow(transform, shadow.shadowSt[k].s, shadow.shadowSt[k].t);
    SetDrawColour(canvas, COLOUR_SHADOW);
    Polygon(canvas, p, 4);
}

}  // namespace

bool DrawUvLayout(Canvas& canvas, const TextureWindowScales& scales, const FrameScene& scene) {
    // Nothing to draw is not a failure, so this returns true.
    if (scales.pixelsPerUnitX == 0 || scales.pixelsPerUnitY == 0) return true;
    const ObjectRecord& object = scene.object;
    const TextureViewTransform transform =
        MakeTextureViewTransform(scene.textureView, scene.texture, scales.pixelsPerUnitX, scales.pixelsPerUnitY);
    SetDrawTarget(canvas, DRAW_TARGET_TEXTURE);
    const bool facesOk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        SetDrawColour(canvas, FaceColour(object, place.index));
        DrawFacePoints(canvas, transform, face);
    }).ok;
    SetDrawColour(canvas, COLOUR_SELECTED_POINT);
    const bool pointsOk = facesOk && ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        for (int k = 0; k < face.stCount(); ++k) {
            // stSelected is one flat list over all faces: with firstPoint 12, the face's point 2
            // is entry 14.
            if (!object.stSelected[place.firstPoint + k]) continue;
            const WindowPoint p = TexturePointToWindow(transform, face.s(k), face.t(k));
            PutPixel(canvas, p.x, p.y);
        }
    }).ok;
    if (!pointsOk) return false;
    DrawShadow(canvas, transform, object.shadow);
    return true;
}

}  // namespace gv
