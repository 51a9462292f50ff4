/*
 * Keeps the object's derived state in step with its face stream. The stream has no stored length,
 * so counting, and finding a selected face, mean walking it from word 0 to the end word. Each walk
 * result goes through ReportWalk, which turns a failure into a fatal message and a false return.
 */
#include "model/object.h"

#include <algorithm>

#include "model/message_texts.h"

namespace gv {

void resetObject(ObjectRecord& object) {
    // An end word at position 0 is enough to empty the stream; the old words behind it are left in
    // place.
    object.faces[0] = FACE_END;
    object.vertexCount = 0;
    object.flags = 0;
    object.stats.faceCount = 0;
    object.relativeVertexCount = 0;
}

std::optional<size_t> countFaces(ObjectRecord& object, Messages& messages) {
    ObjectStats stats;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        ++stats.faceCount;
        if (face.type() == FACE_SPRITE) ++stats.spriteCount;
        if (face.type() == FACE_LINE) ++stats.lineCount;
        if (face.type() == FACE_TRIANGLE) ++stats.triangleCount;
        for (int k = 0; k < face.stCount(); ++k)
            if (object.stSelected[place.firstPoint + k]) ++stats.selectedStCount;
        if (object.faceSelected[place.index]) ++stats.selectedFaceCount;
        if (object.faceHidden[place.index]) ++stats.hiddenFaceCount;
    });
    // Stored before the walk is checked, so after a failure the statistics cover the records ahead
    // of the bad one.
    object.stats = stats;
    if (!ReportWalk(walk, messages)) return std::nullopt;
    return walk.end.position;
}

void refreshObject(ObjectRecord& object, Messages& messages) {
    // The count runs while the old selection is still set, which is why the selected and hidden
    // counts are zeroed by hand below. The tables are cleared even when the walk fails.
    countFaces(object, messages);
    object.faceSelected.fill(0);
    object.stSelected.fill(0);
    object.vertexSelected.fill(0);
    object.faceHidden.fill(0);
    object.vertexHidden.fill(0);
    object.stats.selectedFaceCount = 0;
    object.stats.hiddenFaceCount = 0;
    object.stats.selectedStCount = 0;
}

std::optional<FacePlace> firstSelectedFace(const ObjectRecord& object, Messages& messages) {
    std::optional<FacePlace> found;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView, const FacePlace& place) {
        if (!object.faceSelected[place.index]) return true;
        found = place;
        // Returning false ends the walk at this record, so an unknown type word further on goes
        // unreported.
        return false;
    });
    if (!ReportWalk(walk, messages)) return std::nullopt;
    return found ? found : FacePlace{};
}

bool ReportWalk(const WalkResult& walk, Messages& messages) {
    if (!walk.ok) messages.FatalError(text::UNHANDLED_FACE_TYPE);
    return walk.ok;
}

void SetTextureName(ObjectRecord& object, std::string_view name) {
    // Without a zero byte find gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find('\0'));
    object.textureName.assign(name.substr(0, std::min(name.size(), MAX_TEXTURE_NAME)));
}

}  // namespace gv
