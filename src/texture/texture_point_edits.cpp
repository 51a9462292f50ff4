/*
 * Edits the selected texture points and face materials by walking the object's face stream. A flip
 * or turn takes two walks: the first only reads, to find the centre and report a broken stream,
 * and the second writes. A broken stream therefore leaves the points untouched. Material edits go
 * through one shared walk that writes as it goes, so faces ahead of a break are already changed
 * when it is reported.
 */
#include "texture/texture_point_edits.h"

#include <algorithm>
#include <limits>

#include "model/colour_conversions.h"
#include "model/material.h"

namespace gv {

namespace {

constexpr int64_t ST_MAX = 16383;

struct Centre {
    int64_t s = 0, t = 0;
};

// Min + half the extent of the selected points, in each axis; nothing selected: none.
bool SelectedCentre(const ObjectRecord& object, Centre& centre, Messages& messages) {
    // Starting with the minimum above the maximum lets the test after the walk recognise that no
    // point was selected.
    int64_t minS = std::numeric_limits<int64_t>::max(), maxS = std::numeric_limits<int64_t>::min();
    int64_t minT = minS, maxT = maxS;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        for (int k = 0; k < face.stCount(); ++k) {
            if (!object.stSelected[place.firstPoint + k]) continue;
            minS = std::min<int64_t>(minS, face.s(k));
            maxS = std::max<int64_t>(maxS, face.s(k));
            minT = std::min<int64_t>(minT, face.t(k));
            maxT = std::max<int64_t>(maxT, face.t(k));
        }
    });
    if (!ReportWalk(walk, messages)) return false;
    if (minS > maxS) return false;
    // Halves round down: selected s from 10 to 15 gives 12, and a horizontal flip then lands on 9
    // to 14.
    centre = {minS + ((maxS - minS) >> 1), minT + ((maxT - minT) >> 1)};
    return true;
}

int32_t ClampSt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, ST_MAX)); }

// Applies `change` to the material word of every selected face.
template <class Change>
void ChangeSelectedMaterials(ObjectRecord& object, Messages& messages, Change change) {
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (object.faceSelected[place.index]) face.material() = change(face.material());
    });
    ReportWalk(walk, messages);
}

}  // namespace

void TransformSelectedSts(ObjectRecord& object, StTransform transform, Messages& messages) {
    Centre c;
    if (!SelectedCentre(object, c, messages)) return;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        // Selected points of other face types still count toward the centre but stay where they
        // are.
        if (face.type() != FACE_TRIANGLE) return;
        for (int k = 0; k < face.stCount(); ++k) {
            if (!object.stSelected[place.firstPoint + k]) continue;
            const int64_t s = face.s(k), t = face.t(k);
            int64_t newS = s, newT = t;
            switch (transform) {
                case StTransform::FLIP_X: newS = 2 * c.s - s; break;
                case StTransform::FLIP_Y: newT = 2 * c.t - t; break;
                // About centre (100, 100) the point (110, 100) goes to (100, 110) here and to
                // (100, 90) in the next case.
                case StTransform::ROTATE_CCW: newS = c.s + c.t - t, newT = s - c.s + c.t; break;
                case StTransform::ROTATE_CW: newS = t - c.t + c.s, newT = c.s - s + c.t; break;
            }
            face.s(k) = ClampSt(newS);
            face.t(k) = ClampSt(newT);
        }
    });
}

void SetSelectedFacesColor(ObjectRecord& object, uint32_t materialColor, Messages& messages) {
    ChangeSelectedMaterials(object, messages, [&](uint32_t word) {
        return (word & ~MATERIAL_COLOR_MASK) | (materialColor & MATERIAL_COLOR_MASK);
    });
}

void SetSelectedFacesAlphaBits(ObjectRecord& object, uint32_t bits, Messages& messages) {
    ChangeSelectedMaterials(object, messages, [&](uint32_t word) {
        return (word & MATERIAL_COLOR_MASK) | (bits & ~MATERIAL_COLOR_MASK);
    });
}

void ConvertSelectedFacesColors(ObjectRecord& object, Messages& messages) {
    // The result is in another colour format, so a second call would read the 5:5:5 colour as
    // 0xRRGGBB.
    ChangeSelectedMaterials(object, messages, [](uint32_t word) {
        return (word & MATERIAL_ALPHA_MASK) | RgbToMaterialColor(word & 0xFFFFFF);
    });
}

}  // namespace gv
