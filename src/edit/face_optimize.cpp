/*
 * Rebuilds an object's face stream in material order. One walk records where each face starts and
 * how long it is, the records are sorted, and the faces are then copied out in the new order with
 * their flags. The object is not written until the walk has succeeded and the new stream is
 * complete.
 */
#include "edit/face_optimize.h"

#include <algorithm>
#include <vector>


namespace gv {

namespace {

struct SortEntry {
    uint32_t material;
    int index;
    size_t position;
    int words;
};

// The order an insertion before the first entry of lower or equal material
// gives: descending material, and the later face first among equals.
bool DrawnBefore(const SortEntry& a, const SortEntry& b) {
    if (a.material != b.material) return a.material > b.material;
    // No two faces share an index, so the order is total and std::sort need not be stable:
    // materials 5, 9, 5 at indices 0, 1, 2 come out as faces 1, 2, 0.
    return a.index > b.index;
}

}  // namespace

void OptimizeObject(ObjectRecord& object, Messages& messages) {
    std::vector<SortEntry> entries;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        entries.push_back({face.material(), place.index, place.position, face.layout().words});
    });
    if (!ReportWalk(walk, messages)) return;
    std::sort(entries.begin(), entries.end(), DrawnBefore);

    // Separate buffers, because the old stream and flags are still being read while the new order
    // is built.
    std::vector<uint32_t> stream;
    stream.reserve(walk.end.position + 1);
    std::vector<uint8_t> selected, hidden;
    for (const SortEntry& entry : entries) {
        const auto first = object.faces.begin() + static_cast<ptrdiff_t>(entry.position);
        stream.insert(stream.end(), first, first + entry.words);
        selected.push_back(object.faceSelected[entry.index]);
        hidden.push_back(object.faceHidden[entry.index]);
    }
    stream.push_back(FACE_END);
    std::copy(stream.begin(), stream.end(), object.faces.begin());
    std::copy(selected.begin(), selected.end(), object.faceSelected.begin());
    std::copy(hidden.begin(), hidden.end(), object.faceHidden.begin());
    countFaces(object, messages);
}

}  // namespace gv
