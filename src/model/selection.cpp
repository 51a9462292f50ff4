/*
 * Changes the selected and hidden flags of faces, texture points and vertices. Face operations
 * that need only the flags loop up to stats.faceCount, so that count must be current; those that
 * need materials or point numbers walk the stream. Operations on faces or points end with Recount
 * to renew the statistics, while the vertex ones need none, as ObjectStats holds no vertex counts.
 * The combined operations reuse the face helpers and the public vertex functions.
 */
#include "model/selection.h"

#include "model/material.h"

namespace gv {

namespace {

int FaceCount(const ObjectRecord& object) { return object.stats.faceCount; }

// Toggles the points of every visible face (and the face itself when asked).
bool InvertVisibleFaces(ObjectRecord& object, bool faces, bool points, Messages& messages) {
    // Points are numbered across the whole stream, so place.firstPoint + k finds a point: in a
    // stream of triangles only, face 2 owns points 6 to 8.
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (object.faceHidden[place.index]) return;
        if (faces) object.faceSelected[place.index] = !object.faceSelected[place.index];
        if (points)
            for (int k = 0; k < face.stCount(); ++k) {
                uint8_t& point = object.stSelected[place.firstPoint + k];
                point = !point;
            }
    });
    return ReportWalk(walk, messages);
}

// Adds every visible face whose material agrees with the first selected
// face's (0 with none selected) in the bits of the mask.
bool SelectMatching(ObjectRecord& object, uint32_t mask, Messages& messages) {
    // Stays 0 when no face is selected, so matching by alpha then picks the opaque faces.
    uint32_t reference = 0;
    bool found = false;
    // This walk goes on past the first selected face, so a bad record is reported before any flag
    // has changed. It also means the second walk below needs no check.
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (!found && object.faceSelected[place.index]) {
            reference = face.material();
            found = true;
        }
    });
    if (!ReportWalk(walk, messages)) return false;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        // XOR leaves the differing bits and the mask drops those that don't matter. With
        // MATERIAL_ENV_MASK, 0x00030000 and 0x00020000 differ only in bit 16, the specular bit,
        // and so match.
        if (!object.faceHidden[place.index] && ((face.material() ^ reference) & mask) == 0)
            object.faceSelected[place.index] = 1;
    });
    return true;
}

void HideSelectedFaces(ObjectRecord& object) {
    for (int i = 0; i < FaceCount(object); ++i)
        if (object.faceSelected[i]) {
            object.faceHidden[i] = 1;
            // A face is deselected as it is hidden, so later operations on the selection don't
            // reach faces the user can't see.
            object.faceSelected[i] = 0;
        }
}

void UnhideFaces(ObjectRecord& object) {
    for (int i = 0; i < FaceCount(object); ++i)
        if (object.faceHidden[i]) {
            object.faceHidden[i] = 0;
            // Faces that reappear become selected, and those already selected stay so. Hiding a
            // selection and unhiding it therefore brings it back, together with anything hidden
            // earlier.
            object.faceSelected[i] = 1;
        }
}

void SelectVisibleFaces(ObjectRecord& object) {
    // Clears the whole table, so entries past the last face don't keep old flags that a face added
    // later would inherit.
    object.faceSelected.fill(0);
    for (int i = 0; i < FaceCount(object); ++i) object.faceSelected[i] = object.faceHidden[i] ? 0 : 1;
}

void Recount(ObjectRecord& object, Messages& messages) { countFaces(object, messages); }

}  // namespace

void SelectAll(ObjectRecord& object, Messages& messages) {
    // Sets the points of hidden faces too, and entries past the last point; countFaces reads only
    // the entries that belong to a record.
    object.stSelected.fill(1);
    SelectVisibleFaces(object);
    SelectVerticesAll(object);
    Recount(object, messages);
}

void SelectNone(ObjectRecord& object, Messages& messages) {
    object.faceSelected.fill(0);
    object.stSelected.fill(0);
    object.vertexSelected.fill(0);
    Recount(object, messages);
}

void SelectInvert(ObjectRecord& object, Messages& messages) {
    SelectVerticesInvert(object);
    // Recounting only after a whole walk keeps an unknown type word from being reported a second
    // time by countFaces.
    if (InvertVisibleFaces(object, true, true, messages)) Recount(object, messages);
}

void SelectHide(ObjectRecord& object, Messages& messages) {
    HideSelectedFaces(object);
    SelectVerticesHide(object);
    // Drops the whole point selection, including points of faces that stay visible;
    // SelectFacesHide leaves the points alone.
    object.stSelected.fill(0);
    Recount(object, messages);
}

void SelectUnhide(ObjectRecord& object, Messages& messages) {
    UnhideFaces(object);
    SelectVerticesUnhide(object);
    Recount(object, messages);
}

void SelectFacesNone(ObjectRecord& object, Messages& messages) {
    object.faceSelected.fill(0);
    Recount(object, messages);
}

void SelectFacesAll(ObjectRecord& object, Messages& messages) {
    SelectVisibleFaces(object);
    Recount(object, messages);
}

void SelectFacesInvert(ObjectRecord& object, Messages& messages) {
    if (InvertVisibleFaces(object, true, false, messages)) Recount(object, messages);
}

void SelectFacesSameEnvLevel(ObjectRecord& object, Messages& messages) {
    if (SelectMatching(object, MATERIAL_ENV_MASK, messages)) Recount(object, messages);
}

void SelectFacesSameAlpha(ObjectRecord& object, Messages& messages) {
    if (SelectMatching(object, MATERIAL_ALPHA_MASK, messages)) Recount(object, messages);
}

void SelectFacesHide(ObjectRecord& object, Messages& messages) {
    HideSelectedFaces(object);
    Recount(object, messages);
}

void SelectFacesUnhide(ObjectRecord& object, Messages& messages) {
    UnhideFaces(object);
    Recount(object, messages);
}

void SelectVerticesNone(ObjectRecord& object) { object.vertexSelected.fill(0); }

void SelectVerticesAll(ObjectRecord& object) {
    object.vertexSelected.fill(0);
    // vertexHidden is read but not changed, so hidden vertices stay out of the selection.
    for (uint32_t i = 0; i < object.vertexCount; ++i) object.vertexSelected[i] = object.vertexHidden[i] ? 0 : 1;
}

void SelectVerticesInvert(ObjectRecord& object) {
    // A hidden vertex is forced to unselected here, whereas InvertVisibleFaces skips a hidden face
    // and leaves its flag as it was.
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        object.vertexSelected[i] = object.vertexHidden[i] ? 0 : !object.vertexSelected[i];
}

void SelectVerticesHide(ObjectRecord& object) {
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        if (object.vertexSelected[i]) {
            object.vertexHidden[i] = 1;
            object.vertexSelected[i] = 0;
        }
}

void SelectVerticesUnhide(ObjectRecord& object) {
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        if (object.vertexHidden[i]) {
            object.vertexHidden[i] = 0;
            object.vertexSelected[i] = 1;
        }
}

void SelectStsNone(ObjectRecord& object, Messages& messages) {
    object.stSelected.fill(0);
    Recount(object, messages);
}

void SelectStsAll(ObjectRecord& object, Messages& messages) {
    // Takes no account of hidden faces, unlike SelectStsInvert, which toggles only the points of
    // visible ones.
    object.stSelected.fill(1);
    Recount(object, messages);
}

void SelectStsInvert(ObjectRecord& object, Messages& messages) {
    if (InvertVisibleFaces(object, false, true, messages)) Recount(object, messages);
}

}  // namespace gv
