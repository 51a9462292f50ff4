#pragma once
#include <algorithm>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// True when the stream walks cleanly to its end word; otherwise reports
// "Unhandled face type!" as a fatal error. The edits check first and change
// nothing on a bad stream, so no stream is ever left half renumbered.
bool CheckFaceStream(const ObjectRecord& object, Messages& messages);

// Adds one face, at its new index and first point number, to the statistics.
inline void CountFace(ObjectStats& stats, const ObjectRecord& object, ConstFaceView face, int index,
                      int firstPoint) {
    ++stats.faceCount;
    if (face.type() == FACE_SPRITE) ++stats.spriteCount;
    if (face.type() == FACE_LINE) ++stats.lineCount;
    if (face.type() == FACE_TRIANGLE) ++stats.triangleCount;
    for (int k = 0; k < face.stCount(); ++k)
        if (object.stSelected[firstPoint + k]) ++stats.selectedStCount;
    if (object.faceSelected[index]) ++stats.selectedFaceCount;
    if (object.faceHidden[index]) ++stats.hiddenFaceCount;
}

// Rewrites a checked stream in one pass. edit(face, place) may change the
// record in place and returns whether it stays. A removed record takes its
// per-face flags with it, later flags move down and the slots left free at
// the end are cleared; texture-point flags stay at their numbers. The
// statistics are recounted for the new stream.
template <class Edit>
void CompactFaces(ObjectRecord& object, Edit&& edit) {
    ObjectStats stats;
    size_t write = 0;
    int point = 0;
    int oldCount = 0;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        oldCount = place.index + 1;
        if (!edit(face, place)) return;
        const int index = stats.faceCount;
        const int words = face.layout().words;
        // The record may overlap its old place; only its new one is read.
        if (write != place.position)
            std::copy_n(face.words(), words, object.faces.begin() + static_cast<ptrdiff_t>(write));
        object.faceSelected[index] = object.faceSelected[place.index];
        object.faceHidden[index] = object.faceHidden[place.index];
        CountFace(stats, object, ConstFaceView(&object.faces[write], face.layout()), index, point);
        write += static_cast<size_t>(words);
        point += face.stCount();
    });
    object.faces[write] = FACE_END;
    std::fill(object.faceSelected.begin() + stats.faceCount, object.faceSelected.begin() + oldCount, 0);
    std::fill(object.faceHidden.begin() + stats.faceCount, object.faceHidden.begin() + oldCount, 0);
    object.stats = stats;
}

}  // namespace gv
