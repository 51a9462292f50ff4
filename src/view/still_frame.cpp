#include "view/still_frame.h"

#include <memory>

#include "render/thread_count.h"
#include "view/frame_composition.h"

namespace gv {

bool RenderStill(ViewFrame& frame, const FrameScene& scene, int viewWidth, int viewHeight, int textureWidth,
                 int textureHeight, Messages& messages) {
    // One frame needs no more threads than it uses: a small one is drawn on
    // this thread alone, without starting any.
    RenderTargets& targets = frame.canvas.targets;
    if (!targets.threads) targets.threads = std::make_unique<ThreadPool>(FrameThreads(viewWidth, viewHeight));
    if (!ResizeFrameTarget(frame, DRAW_TARGET_VIEW, viewWidth, viewHeight)) return false;
    if (!ResizeFrameTarget(frame, DRAW_TARGET_TEXTURE, textureWidth, textureHeight)) return false;
    return ComposeFrame(frame, scene, messages, {});
}

}  // namespace gv
