#include "view/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/fixed.h"

namespace gv {

namespace {

// Moves the end (x, y) along the line towards (ox, oy) until x reaches
// `edge`; the intercept is computed in floating point and truncated.
void ClipEnd(int32_t& x, int32_t& y, int32_t ox, int32_t oy, int32_t edge) {
    const double fraction = (double(edge) - x) / (double(ox) - x);
    y = TruncateToInt32(y + std::trunc(fraction * (double(oy) - y)));
    x = edge;
}

// One axis against 0 (a is x with b y, or y with x exchanged).
void ClipLow(int32_t& a0, int32_t& b0, int32_t& a1, int32_t& b1) {
    if (a0 < 0 && a1 >= 0) ClipEnd(a0, b0, a1, b1, 0);
    if (a1 < 0 && a0 >= 0) ClipEnd(a1, b1, a0, b0, 0);
}

// One axis against size; a point on the edge itself survives.
void ClipHigh(int32_t& a0, int32_t& b0, int32_t& a1, int32_t& b1, int32_t size) {
    if (a1 > size && a0 <= size) ClipEnd(a1, b1, a0, b0, size);
    if (a0 > size) ClipEnd(a0, b0, a1, b1, size);
}

// After the clipping an end of a line that meets the target lies within
// 0..size on both axes; one that misses keeps an end outside.
bool OnTarget(int32_t x, int32_t y, int32_t width, int32_t height) {
    return x >= 0 && y >= 0 && x <= width && y <= height;
}

}  // namespace

void SetDrawColour(Canvas& canvas, int32_t colour) { canvas.drawColour = static_cast<uint32_t>(colour) & 0xFFFFFF; }

void SetDrawTarget(Canvas& canvas, int which) { canvas.targets.drawTarget = which; }

void PutPixel(Canvas& canvas, int32_t x, int32_t y) {
    RenderTarget& target = CurrentDrawTarget(canvas.targets);
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    target.pixels[static_cast<size_t>(y) * target.width + x] = canvas.drawColour;
}

void DrawLine(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const RenderTarget& target = CurrentDrawTarget(canvas.targets);
    const int32_t width = target.width, height = target.height;
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= width && x1 >= width) ||
        (y0 >= height && y1 >= height))
        return;
    // Left, top, right, bottom: each intercept is truncated, so the order shows.
    ClipLow(x0, y0, x1, y1);
    ClipLow(y0, x0, y1, x1);
    ClipHigh(x0, y0, x1, y1, width);
    ClipHigh(y0, x0, y1, x1, height);
    // Stepping along a missing line would still take up to 2^32 steps.
    if (!OnTarget(x0, y0, width, height) || !OnTarget(x1, y1, width, height)) return;
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy)) >> canvas.lineStepShift;
    if (n == 0) return;
    // 16.16 positions; the clipped ends lie within 0..W and 0..H, so only the
    // far edges themselves need refusing, as PutPixel does.
    const int64_t stepX = dx * 65536 / n, stepY = dy * 65536 / n;
    int64_t x = int64_t(x0) * 65536, y = int64_t(y0) * 65536;
    uint32_t* pixels = CurrentDrawTarget(canvas.targets).pixels.data();
    const uint32_t colour = canvas.drawColour;
    for (int64_t i = 0; i < n; ++i) {
        const int64_t px = x >> 16, py = y >> 16;
        if (px >= 0 && py >= 0 && px < width && py < height) pixels[py * width + px] = colour;
        x += stepX;
        y += stepY;
    }
}

}  // namespace gv
