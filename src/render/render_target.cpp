/*
 * Creates and releases the pixel buffers for the 3D view and the texture target, and ties a
 * renderer to the view. Creating a target releases the old one, checks the size, allocates zeroed
 * pixels and, for the view only, sets up the renderer over them. All state lives in the caller's
 * RenderTargets, and failures come back as false.
 */
#include "render/render_target.h"

#include <algorithm>
#include <new>

#include "render/render_capacities.h"
#include "render/thread_count.h"

namespace gv {

namespace {

// Also keeps both sides within int16_t, which the casts in CreateRenderer need.
constexpr int MAX_TARGET_SIZE = 16384;

bool AllocatePixels(RenderTarget& target, int width, int height) {
    try {
        target.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        // The old size goes too, so width and height never describe pixels that are absent.
        target = {};
        return false;
    }
    target.width = width;
    target.height = height;
    return true;
}

// Needs the view's pixels and size in place, since RendererInit gets a raw pointer into that
// vector.
bool CreateRenderer(RenderTargets& targets) {
    RenderTarget& view = targets.targets[DRAW_TARGET_VIEW];
    targets.renderer = RendererCreate();
    if (!targets.renderer) return false;
    const RenderCapacities capacities = EditorRenderCapacities(view.height);
    if (!RendererInit(*targets.renderer, static_cast<int16_t>(view.width),
                      static_cast<int16_t>(view.height), PIXEL_FORMAT_XRGB, view.pixels.data(),
                      capacities.vertices, capacities.spanNodes)) {
        RendererDestroy(targets.renderer);
        return false;
    }
    if (!targets.threads) targets.threads = std::make_unique<ThreadPool>();
    // Short memory for the bands leaves the frames in one band.
    const unsigned threads = std::min(targets.threads->Size(), FrameThreads(view.width, view.height));
    SetRenderBands(*targets.renderer, targets.threads.get(), EditorBandCount(threads, view.height), threads);
    SetMaterial(*targets.renderer, nullptr);
    return true;
}

}  // namespace

bool CreateRenderTarget(RenderTargets& targets, int which, int width, int height) {
    if (which != DRAW_TARGET_VIEW && which != DRAW_TARGET_TEXTURE) return false;
    // Runs before the size check, so a refused size still costs the caller the old target.
    DestroyRenderTarget(targets, which);
    // Rounding comes before the range check: 1023 becomes 1020, 16387 passes as 16384, and 3
    // becomes 0 and is refused.
    if (which == DRAW_TARGET_VIEW) width -= width % 4;
    if (width < 1 || width > MAX_TARGET_SIZE || height < 1 || height > MAX_TARGET_SIZE) return false;
    RenderTarget& target = targets.targets[which];
    if (!AllocatePixels(target, width, height)) return false;
    if (which == DRAW_TARGET_VIEW && !CreateRenderer(targets)) {
        target = {};
        return false;
    }
    return true;
}

void DestroyRenderTarget(RenderTargets& targets, int which) {
    if (which != DRAW_TARGET_VIEW && which != DRAW_TARGET_TEXTURE) return;
    // The renderer goes before the pixels it was given; the thread pool stays for the next view.
    if (which == DRAW_TARGET_VIEW) RendererDestroy(targets.renderer);
    targets.targets[which] = {};
}

RenderTarget& CurrentDrawTarget(RenderTargets& targets) {
    // Any selector value other than DRAW_TARGET_TEXTURE falls back to the view, so the index stays
    // in bounds.
    return targets.targets[targets.drawTarget == DRAW_TARGET_TEXTURE ? DRAW_TARGET_TEXTURE
                                                                       : DRAW_TARGET_VIEW];
}

}  // namespace gv
