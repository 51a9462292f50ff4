/*
 * Edits the face stream as a whole: reversing, duplicating and removing faces. Every operation
 * walks the stream before altering it and gives up if it is broken. Reversing works in place,
 * duplicating appends records at the end, and both removals share one compaction pass that also
 * recounts the statistics.
 */
#include "edit/face_operations.h"

#include <utility>
#include <vector>

#include "edit/face_compaction.h"
#include "model/message_texts.h"
#include "model/object_append.h"
#include "model/selection.h"

namespace gv {

namespace {

bool IsEditable(const ObjectRecord& object, ConstFaceView face, const FacePlace& place) {
    return face.type() == FACE_TRIANGLE && object.faceSelected[place.index] && !object.faceHidden[place.index];
}

}  // namespace

void FlipFaces(ObjectRecord& object, Messages& messages) {
    if (!CheckFaceStream(object, messages)) return;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        if (!IsEditable(object, face, place)) return;
        // Exchanging two corners reverses the winding, (1, 2, 3) becoming (2, 1, 3); the texture
        // points move along so that each vertex keeps its own.
        std::swap(face.vertex(0), face.vertex(1));
        std::swap(face.s(0), face.s(1));
        std::swap(face.t(0), face.t(1));
    });
}

void DoubleFaces(ObjectRecord& object, Messages& messages) {
    // Positions are gathered first, so the space can be checked before anything is written and the
    // new copies are not doubled in turn.
    std::vector<size_t> sources;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (IsEditable(object, face, place)) sources.push_back(place.position);
    });
    if (!ReportWalk(walk, messages)) return;
    const size_t words = sources.size() * TRIANGLE_LAYOUT.words;
    // Both the face count and the word count are bounded, with one word kept for the end mark. Two
    // triangles of 11 words after an end at 100 need 123 words.
    const bool fits = static_cast<size_t>(walk.end.index) + sources.size() <= MAX_FACES &&
                      walk.end.position + words + 1 <= object.faces.size();
    if (!fits) {
        messages.ShowMessage(text::TOO_MANY_FACES);
        return;
    }
    size_t end = walk.end.position;
    object.stats.faceCount = walk.end.index;
    for (size_t position : sources) {
        const ConstFaceView face(&object.faces[position], TRIANGLE_LAYOUT);
        const uint32_t back[] = {FACE_TRIANGLE,           face.material(),         face.vertex(1),
                                 face.vertex(0),          face.vertex(2),          uint32_t(face.s(1)),
                                 uint32_t(face.t(1)),     uint32_t(face.s(0)),     uint32_t(face.t(0)),
                                 uint32_t(face.s(2)),     uint32_t(face.t(2))};
        AppendFaceRecord(object, end, back);
    }
    countFaces(object, messages);
}

void DeleteFaces(ObjectRecord& object, Messages& messages) {
    if (!CheckFaceStream(object, messages)) return;
    // Deletes selected faces of every type, hidden ones included. Compaction has so far written
    // flags only below the current index, so the flag read here is still the face's own.
    CompactFaces(object, [&](ConstFaceView, const FacePlace& place) { return !object.faceSelected[place.index]; });
    // Texture-point flags keep their numbers during compaction and could now fall on points of
    // other faces, so the selection is dropped.
    SelectNone(object, messages);
}

int DeleteInvalidFaces(ObjectRecord& object, Messages& messages) {
    const WalkResult walk = ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {});
    if (!ReportWalk(walk, messages)) return 0;
    const int before = walk.end.index;
    // Compares vertex numbers, not positions: a triangle (4, 7, 4) goes, while one with distinct
    // vertices at the same place stays.
    CompactFaces(object, [](ConstFaceView face, const FacePlace&) {
        if (face.type() == FACE_TRIANGLE)
            return face.vertex(0) != face.vertex(1) && face.vertex(1) != face.vertex(2) &&
                   face.vertex(0) != face.vertex(2);
        if (face.type() == FACE_LINE) return face.vertex(0) != face.vertex(1);
        return true;
    });
    // Compaction has recounted the statistics, so the difference is the number removed.
    const int deleted = before - object.stats.faceCount;
    if (deleted > 0) messages.ShowMessage(text::FacesDeleted(deleted));
    return deleted;
}

}  // namespace gv
