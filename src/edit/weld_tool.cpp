/*
 * Collects two picks across calls, then welds the first vertex into the second.
 */
#include "edit/weld_tool.h"

#include "edit/face_operations.h"
#include "edit/vertex_remove.h"

namespace gv {

void WeldToolStep(ObjectRecord& object, ToolPicks& tool, int picked, Messages& messages) {
    if (picked <= 0 || uint32_t(picked - 1) >= object.vertexCount) return;
    const int vertex = picked - 1;
    object.vertexSelected[vertex] = 1;
    // The step must be 0 or 1 on entry.
    tool.picks[tool.step++] = vertex;
    if (tool.step < 2) return;
    // Resetting before the comparison means that picking the same vertex twice also ends the
    // round, leaving it selected.
    tool.step = 0;
    const int first = tool.picks[0], second = tool.picks[1];
    if (first == second) return;
    // The flags are cleared before the removal, which shifts later vertices and would make these
    // indices stale.
    object.vertexSelected[first] = object.vertexSelected[second] = 0;
    if (RemoveVertex(object, first, second, messages)) DeleteInvalidFaces(object, messages);
}

}  // namespace gv
