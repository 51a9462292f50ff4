#include "edit/face_compaction.h"

#include "model/message_texts.h"

namespace gv {

bool CheckFaceStream(const ObjectRecord& object, Messages& messages) {
    if (ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).ok) return true;
    messages.FatalError(text::UNHANDLED_FACE_TYPE);
    return false;
}

void CountFace(ObjectStats& stats, const ObjectRecord& object, ConstFaceView face, int index, int firstPoint) {
    ++stats.faceCount;
    if (face.type() == FACE_SPRITE) ++stats.spriteCount;
    if (face.type() == FACE_LINE) ++stats.lineCount;
    if (face.type() == FACE_TRIANGLE) ++stats.triangleCount;
    for (int k = 0; k < face.stCount(); ++k)
        if (object.stSelected[firstPoint + k]) ++stats.selectedStCount;
    if (object.faceSelected[index]) ++stats.selectedFaceCount;
    if (object.faceHidden[index]) ++stats.hiddenFaceCount;
}

}  // namespace gv
