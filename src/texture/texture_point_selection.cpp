/*
 * Selects texture points by where they fall in the texture window, marking the point, its vertex
 * and its face together.
 */
#include "texture/texture_point_selection.h"


namespace gv {

namespace {

bool Inside(const WindowRect& rect, const WindowPoint& p) {
    return rect.x0 <= p.x && p.x <= rect.x1 && rect.y0 <= p.y && p.y <= rect.y1;
}

}  // namespace

bool SelectTexturePointsInRectangle(ObjectRecord& object, const TextureViewTransform& transform,
                                    const WindowRect& rect, int mode, bool stopAtFirst, Messages& messages) {
    bool matched = false;
    const WalkResult walk = ForEachFace(object.faces, [&](FaceView face, const FacePlace& place) {
        // True moves on to the next face; false, further down, ends the walk.
        if (object.faceHidden[place.index]) return true;
        for (int k = 0; k < face.stCount(); ++k) {
            const uint32_t vertex = PointVertex(face, k);
            if (vertex >= object.vertexCount || object.vertexHidden[vertex]) continue;
            if (!Inside(rect, TexturePointToWindow(transform, face.s(k), face.t(k)))) continue;
            ApplySelectMode(object.stSelected[place.firstPoint + k], mode);
            // With toggling, a flag flips once per matching point: a sprite with both points
            // inside flips its vertex and face twice, and they end as they began.
            ApplySelectMode(object.vertexSelected[vertex], mode);
            ApplySelectMode(object.faceSelected[place.index], mode);
            matched = true;
            if (stopAtFirst) return false;
        }
        return true;
    });
    ReportWalk(walk, messages);
    return matched;
}

}  // namespace gv
