/*
 * Resizes a render target after dropping what was derived from the old one, and looks up the last
 * frame's projected vertices and texture transform.
 */
#include "view/view_frame.h"

namespace gv {

bool ResizeFrameTarget(ViewFrame& frame, int which, int width, int height) {
    if (which == DRAW_TARGET_VIEW) {
        // Cleared before the target is re-created, so no old pointer remains even if creation
        // fails.
        frame.projectedVertices.fill(nullptr);
        frame.projectedCount = 0;
    } else {
        frame.keptTexture.valid = false;  // a new target is shown only once drawn
    }
    return CreateRenderTarget(frame.canvas.targets, which, width, height);
}

const RenderVertex* ProjectedVertex(const ViewFrame& frame, uint32_t i) {
    return i < frame.projectedCount ? frame.projectedVertices[i] : nullptr;
}

TextureViewTransform FrameTextureTransform(const ViewFrame& frame, const FrameScene& scene) {
    return MakeTextureViewTransform(scene.textureView, scene.texture, frame.scales.pixelsPerUnitX,
                                    frame.scales.pixelsPerUnitY);
}

}  // namespace gv
