/*
 * Paints the texture areas of an object's faces into a texture, and colours faces from it.
 * PaintEdges and PaintPolygons write to the texture, while AutoColor reads it and writes the
 * face's material. All three share one walk that passes over unselected and hidden faces.
 */
#include "texture/face_painting.h"

#include "model/colour_conversions.h"
#include "model/material.h"
#include "texture/paint_primitives.h"

namespace gv {

namespace {

struct Point {
    int32_t s, t;
};

// The triangles that cover a face's texture area, in 256-units: a triangle's
// own, or the two halves of a sprite's or line's rectangle.
int AreaTriangles(ConstFaceView face, PaintTriangle (&out)[2]) {
    // Integer division drops the fraction: 100 becomes 1 here, while PaintEdges works with 1.5625.
    auto corner = [&](int k) { return Point{face.s(k) / 64, face.t(k) / 64}; };
    auto make = [](Point p, Point q, Point r) { return PaintTriangle{{p.s, q.s, r.s}, {p.t, q.t, r.t}}; };
    if (face.type() == FACE_TRIANGLE) {
        out[0] = make(corner(0), corner(1), corner(2));
        return 1;
    }
    // Corners 0 and 1 are opposite ends of the rectangle; the other two come from mixing their
    // coordinates.
    const Point p0 = corner(0), p1 = corner(1);
    const Point s0t0{p0.s, p0.t}, s0t1{p0.s, p1.t}, s1t0{p1.s, p0.t}, s1t1{p1.s, p1.t};
    if (face.type() == FACE_SPRITE) {
        out[0] = make(s0t1, s1t1, s1t0);
        out[1] = make(s1t0, s0t0, s0t1);
    } else {
        // Cut along the diagonal from s0t0 to s1t1, where a sprite is cut from s0t1 to s1t0.
        out[0] = make(s0t0, s0t1, s1t1);
        out[1] = make(s1t1, s1t0, s0t0);
    }
    return 2;
}

// Visits every selected visible face; reports a broken stream.
template <class Object, class Visit>
void ForEachSelectedVisibleFace(Object& object, Messages& messages, Visit&& visit) {
    const WalkResult walk = ForEachFace(object.faces, [&](auto face, const FacePlace& place) {
        // Both flags are looked up by the face's index, so each needs an entry for every face the
        // walk meets.
        if (object.faceSelected[place.index] && !object.faceHidden[place.index]) visit(face);
    });
    ReportWalk(walk, messages);
}

}  // namespace

void PaintEdges(const ObjectRecord& object, TextureImage& texture, uint8_t paintColor, Messages& messages) {
    ForEachSelectedVisibleFace(object, messages, [&](ConstFaceView face) {
        const float s0 = face.s(0) / 64.0f, t0 = face.t(0) / 64.0f;
        const float s1 = face.s(1) / 64.0f, t1 = face.t(1) / 64.0f;
        auto line = [&](float a0, float b0, float a1, float b1) { PaintLine(texture, a0, b0, a1, b1, paintColor); };
        if (face.type() == FACE_TRIANGLE) {
            const float s2 = face.s(2) / 64.0f, t2 = face.t(2) / 64.0f;
            line(s0, t0, s1, t1);
            line(s2, t2, s1, t1);
            line(s0, t0, s2, t2);
        } else if (face.type() == FACE_SPRITE) {
            line(s0, t1, s1, t1);
            line(s1, t1, s1, t0);
            line(s1, t0, s0, t0);
            line(s0, t0, s0, t1);
        } else {
            line(s0, t0, s0, t1);
            line(s0, t1, s1, t1);
            line(s1, t1, s1, t0);
            line(s1, t0, s0, t0);
        }
    });
}

void PaintPolygons(const ObjectRecord& object, TextureImage& texture, Messages& messages) {
    ForEachSelectedVisibleFace(object, messages, [&](ConstFaceView face) {
        // The fill takes a palette index, so a material colour that the palette lacks is painted
        // as its closest entry.
        const uint8_t colour =
            NearestPaletteEntry(texture.palette, MaterialColorToRgb(face.material()), ColourForm::RGB);
        PaintTriangle triangles[2];
        const int count = AreaTriangles(face, triangles);
        for (int i = 0; i < count; ++i) FillTriangle(texture, triangles[i], colour);
    });
}

void AutoColor(ObjectRecord& object, const TextureImage& texture, Messages& messages) {
    ForEachSelectedVisibleFace(object, messages, [&](FaceView face) {
        PaintTriangle triangles[2];
        // The count is not needed: triangles[0] is set for every face type. For sprites and lines
        // the order in AreaTriangles therefore decides which half gives the colour.
        AreaTriangles(face, triangles);
        const auto average = AverageColour(texture, triangles[0]);
        // Only the colour bits are replaced, and the material's other bits stay. Without an
        // average the face keeps its colour.
        if (average) face.material() = (face.material() & ~MATERIAL_COLOR_MASK) | RgbToMaterialColor(*average);
    });
}

}  // namespace gv
