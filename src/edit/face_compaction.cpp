/*
 * Walks the whole stream with an empty visitor, purely to validate it.
 */
#include "edit/face_compaction.h"


namespace gv {

bool CheckFaceStream(const ObjectRecord& object, Messages& messages) {
    return ReportWalk(ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}), messages);
}

}  // namespace gv
