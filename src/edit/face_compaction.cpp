#include "edit/face_compaction.h"

#include "model/message_texts.h"

namespace gv {

bool CheckFaceStream(const ObjectRecord& object, Messages& messages) {
    if (ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).ok) return true;
    messages.FatalError(text::UNHANDLED_FACE_TYPE);
    return false;
}

}  // namespace gv
