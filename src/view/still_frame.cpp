#include "view/still_frame.h"

#include <algorithm>
#include <memory>

#include "render/thread_count.h"
#include "view/frame_composition.h"

namespace gv {

bool RenderStill(ViewFrame& frame, const FrameScene& scene, int viewWidth, int viewHeight, int textureWidth,
                 int textureHeight, Messages& messages) {
    // One frame of fresh targets spends its time mostly on first touches of
    // new memory and on the picture's file: more threads were measured to
    // cost CPU without making it sooner, up to 3840 x 2160. So it is drawn
    // on this thread alone, unless GV_THREADS asks for more.
    RenderTargets& targets = frame.canvas.targets;
    if (!targets.threads) targets.threads = std::make_unique<ThreadPool>(std::max(1u, ThreadsFromEnvironment()));
    if (!ResizeFrameTarget(frame, DRAW_TARGET_VIEW, viewWidth, viewHeight)) return false;
    if (!ResizeFrameTarget(frame, DRAW_TARGET_TEXTURE, textureWidth, textureHeight)) return false;
    return ComposeFrame(frame, scene, messages, {});
}

}  // namespace gv
