#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "render/thread_pool.h"

namespace gv::test {

inline constexpr uint32_t BACKGROUND = 0x808080;
// Written into the target before a frame, so that unwritten pixels show.
inline constexpr uint32_t UNWRITTEN = 0xDEADBE;

// A renderer over its own pixels, with small pools unless a test asks.
struct TestRenderer {
    explicit TestRenderer(int width, int height, uint32_t vertexCapacity = 64,
                          uint32_t spanNodeCapacity = 4096)
        : pixels(static_cast<size_t>(width) * height, UNWRITTEN), context(RendererCreate()) {
        EXPECT_TRUE(RendererInit(*context, static_cast<int16_t>(width), static_cast<int16_t>(height),
                                 PIXEL_FORMAT_XRGB, pixels.data(), vertexCapacity, spanNodeCapacity));
    }

    uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * context->width + x]; }

    std::vector<uint32_t> pixels;
    std::unique_ptr<RenderContext> context;
};

// Frames drawn in these numbers of bands must equal the one-band frame.
inline constexpr unsigned BAND_COUNTS[] = {1, 2, 3, 8, 45};

// Fewer threads than most band counts, so that threads take several bands.
inline ThreadPool& TestThreads() {
    static ThreadPool threads(3);
    return threads;
}

// A vertex already on the screen, inside the view, with a colour in 8.6.
inline RenderVertex ScreenVertex(int sx, int sy, uint16_t sz = 1000, int r = 0, int g = 0, int b = 0) {
    RenderVertex v;
    v.x = v.y = 0;
    v.z = 0.5f;
    v.w = 1;
    v.clipCode = CLIP_INSIDE;
    v.sx = static_cast<int16_t>(sx);
    v.sy = static_cast<int16_t>(sy);
    v.sz = sz;
    v.r = r * 64;
    v.g = g * 64;
    v.b = b * 64;
    return v;
}

// A material of one colour fill with the given shading and full tint.
inline Material ColorMaterial(uint32_t shading) {
    Material m;
    m.tintR = m.tintG = m.tintB = 248;
    m.shadingKind = shading;
    m.fillKind = FILL_COLOR;
    return m;
}

}  // namespace gv::test
