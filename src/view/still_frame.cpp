#include "view/still_frame.h"

#include "view/frame_composition.h"

namespace gv {

bool RenderStill(ViewFrame& frame, const FrameScene& scene, int viewWidth, int viewHeight, int textureWidth,
                 int textureHeight, Messages& messages) {
    if (!ResizeFrameTarget(frame, DRAW_TARGET_VIEW, viewWidth, viewHeight)) return false;
    if (!ResizeFrameTarget(frame, DRAW_TARGET_TEXTURE, textureWidth, textureHeight)) return false;
    return ComposeFrame(frame, scene, messages, {});
}

}  // namespace gv
