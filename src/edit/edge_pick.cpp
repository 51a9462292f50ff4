/*
 * Finds the edge under a screen point by measuring the point's distance to the three sides of each
 * candidate triangle. It relies on the vertex positions projected for the given frame.
 */
#include "edit/edge_pick.h"

#include "view/face_shapes.h"
#include "view/vehicle_pick.h"

namespace gv {

EdgePick PickEdge(const ObjectRecord& object, const ViewFrame& frame, int32_t x, int32_t y, Messages& messages) {
    EdgePick pick;
    // Starting at the limit with a strict comparison leaves out a distance of exactly 5, and on a
    // tie the edge met first wins.
    float best = 5.0f;
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (face.type() != FACE_TRIANGLE || object.faceHidden[place.index]) return;
        const RenderVertex* p[3];
        for (int k = 0; k < 3; ++k)
            if (!(p[k] = ProjectedOnScreen(frame, face.vertex(k)))) return;
        if (ScreenCross(*p[0], *p[1], *p[2]) >= 0) return;
        static constexpr int EDGES[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& edge : EDGES) {
            const RenderVertex &from = *p[edge[0]], &to = *p[edge[1]];
            const float distance = PointSegmentDistance(float(x - from.sx), float(y - from.sy),
                                                        float(to.sx - from.sx), float(to.sy - from.sy));
            if (distance < best) {
                best = distance;
                pick = {int(face.vertex(edge[0])), int(face.vertex(edge[1]))};
            }
        }
    });
    // A broken stream discards even an edge already found.
    if (!ReportWalk(walk, messages)) return {};
    return pick;
}

}  // namespace gv
