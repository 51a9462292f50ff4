/*
 * Serves edits of one vertex: appending it, and finding the one to edit.
 */
#include "edit/vertex_single.h"

#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

bool AppendVertex(ObjectRecord& object, Fixed16 x, Fixed16 y, Fixed16 z, Messages& messages) {
    // Taken before the append, the old count is the new vertex's index.
    const uint32_t slot = object.vertexCount;
    if (!AppendVertex(object, Vertex{x, y, z, 0, 0, 0})) {
        messages.ShowMessage(text::TOO_MANY_VERTICES);
        return false;
    }
    // The slot may still carry a hidden flag from earlier use.
    object.vertexHidden[slot] = 0;
    return true;
}

int FirstSelectedVertex(const ObjectRecord& object, int& currentVertex) {
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        if (object.vertexSelected[i]) {
            currentVertex = static_cast<int>(i);
            return currentVertex;
        }
    // An empty table also gives 0, so callers must check vertexCount before using the slot.
    return 0;
}

}  // namespace gv
