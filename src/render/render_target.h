#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/render_context.h"

namespace gv {

// W x H pixels 0x00RRGGBB, rows top-down, stride width.
struct RenderTarget {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// DrawTarget values.
inline constexpr int DRAW_TARGET_VIEW = 0;
inline constexpr int DRAW_TARGET_TEXTURE = 1;

// The two pixel surfaces, the selector the 2D primitives draw through, the
// renderer that lives as long as the 3D-view target, and the threads its
// frames are drawn on, made with the first 3D view and kept across resizes.
struct RenderTargets {
    std::array<RenderTarget, 2> targets;
    int drawTarget = DRAW_TARGET_VIEW;
    std::unique_ptr<ThreadPool> threads;
    std::unique_ptr<RenderContext> renderer;
};

// Creates target which (DRAW_TARGET_VIEW or DRAW_TARGET_TEXTURE) at the size,
// replacing any existing one. The 3D view's width is rounded down to a
// multiple of 4 and it gets a fresh renderer with the editor's capacities, its
// frames in bands on as many threads of the pool as pay at its size (the pool
// is made with the first 3D view, DefaultPoolSize threads), and the default
// material current. False, with the target and renderer left absent, on a
// size outside 1..16384 or short memory.
bool CreateRenderTarget(RenderTargets& targets, int which, int width, int height);

// Releases target which (for the 3D view its renderer first).
void DestroyRenderTarget(RenderTargets& targets, int which);

// The target the 2D primitives draw into.
RenderTarget& CurrentDrawTarget(RenderTargets& targets);

}  // namespace gv
