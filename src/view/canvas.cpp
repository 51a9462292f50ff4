#include "view/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "model/fixed.h"
#include "render/thread_count.h"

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

namespace {

// Line steps another thread must have to pay for its wake: about 100 us.
constexpr int64_t STEPS_PER_THREAD = 50000;
// Strokes are kept for the bands only after a frame whose strokes had this
// many steps, and this many on average: single pixels (vertex markers) and
// short edges cost about as much to keep as to draw.
constexpr int64_t MIN_KEPT_STEPS = 2 * STEPS_PER_THREAD;
constexpr int64_t MIN_STEPS_PER_KEPT_STROKE = 32;

int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The steps i (first..end-1) whose row may lie in rowFirst..rowEnd-1, one
// more on either side: the rows themselves are tested pixel by pixel.
std::pair<int64_t, int64_t> StepsInRows(const LineSteps& line, int32_t rowFirst, int32_t rowEnd) {
    int64_t first = 0, end = line.n;
    const int64_t top = int64_t{rowFirst} * 65536, bottom = int64_t{rowEnd} * 65536;
    if (line.stepY > 0) {
        first = CeilDiv(top - line.y, line.stepY);
        end = CeilDiv(bottom - line.y, line.stepY);
    } else if (line.stepY < 0) {
        first = FloorDiv(line.y - bottom, -line.stepY) + 1;
        end = FloorDiv(line.y - top, -line.stepY) + 1;
    }
    return {std::max<int64_t>(first - 1, 0), std::min(end + 1, line.n)};
}

// Writes the pixels of the line that lie in rows rowFirst..rowEnd-1.
void StepRows(RenderTarget& target, const LineSteps& line, int32_t rowFirst, int32_t rowEnd) {
    const auto [first, end] = StepsInRows(line, rowFirst, rowEnd);
    int64_t x = line.x + first * line.stepX, y = line.y + first * line.stepY;
    uint32_t* pixels = target.pixels.data();
    const int64_t width = target.width;
    for (int64_t i = first; i < end; ++i) {
        const int64_t px = x >> 16, py = y >> 16;
        if (px >= 0 && px < width && py >= rowFirst && py < rowEnd) pixels[py * width + px] = line.colour;
        x += line.stepX;
        y += line.stepY;
    }
}

void DrawBand(RenderTarget& target, const OverlayStrokes& kept, size_t b) {
    for (const uint32_t stroke : kept.bands[b]) StepRows(target, kept.strokes[stroke], kept.bandRows[b], kept.bandRows[b + 1]);
}

void ForgetStrokes(OverlayStrokes& kept) {
    kept.strokes.clear();
    for (std::vector<uint32_t>& band : kept.bands) band.clear();
}

void DrawSteps(Canvas& canvas, LineSteps line) {
    RenderTarget& target = CurrentDrawTarget(canvas.targets);
    const int64_t last = line.y + (line.n - 1) * line.stepY;
    line.firstRow = static_cast<int32_t>(std::clamp<int64_t>(std::min(line.y, last) >> 16, 0, target.height - 1));
    line.lastRow = static_cast<int32_t>(std::clamp<int64_t>(std::max(line.y, last) >> 16, 0, target.height - 1));
    const int which = canvas.targets.drawTarget == DRAW_TARGET_TEXTURE ? DRAW_TARGET_TEXTURE : DRAW_TARGET_VIEW;
    OverlayStrokes* kept = canvas.keptStrokes[which];
    if (kept != nullptr) {
        ++kept->count;
        kept->steps += line.n;
    }
    if (kept != nullptr && kept->keeping) {
        const std::vector<uint16_t>& rowBands = kept->rowBands;
        const auto index = static_cast<uint32_t>(kept->strokes.size());
        try {
            kept->strokes.push_back(line);
            for (unsigned b = rowBands[line.firstRow]; b <= rowBands[line.lastRow]; ++b) kept->bands[b].push_back(index);
            return;
        } catch (const std::bad_alloc&) {
            // What was kept is drawn now, and the rest at once, in the same order.
            for (std::vector<uint32_t>& band : kept->bands) {
                if (!band.empty() && band.back() == index) band.pop_back();
            }
            kept->strokes.resize(index);
            kept->keeping = false;
            for (size_t b = 0; b < kept->bands.size(); ++b) DrawBand(target, *kept, b);
            ForgetStrokes(*kept);
        }
    }
    StepRows(target, line, 0, target.height);
}

}  // namespace

void PutPixel(Canvas& canvas, int32_t x, int32_t y) {
    const RenderTarget& target = CurrentDrawTarget(canvas.targets);
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    DrawSteps(canvas, {.x = int64_t{x} * 65536, .y = int64_t{y} * 65536, .n = 1, .colour = canvas.drawColour});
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
    // far edges themselves need refusing, as the stepping does.
    DrawSteps(canvas, {.x = int64_t(x0) * 65536, .y = int64_t(y0) * 65536, .stepX = dx * 65536 / n,
                       .stepY = dy * 65536 / n, .n = n, .colour = canvas.drawColour});
}

bool KeepStrokes(Canvas& canvas, int which, OverlayStrokes& strokes, unsigned bandCount) {
    const RenderTarget& target = canvas.targets.targets[which];
    bandCount = std::min<unsigned>(bandCount, static_cast<unsigned>(std::max(target.height, 0)));
    if (bandCount < 2) return false;
    strokes.keeping = false;
    strokes.count = strokes.steps = 0;
    canvas.keptStrokes[which] = &strokes;
    if (strokes.lastSteps < MIN_KEPT_STEPS || strokes.lastSteps < MIN_STEPS_PER_KEPT_STROKE * strokes.lastCount)
        return false;
    strokes.strokes.clear();
    try {
        strokes.bands.resize(bandCount);
        strokes.bandRows.resize(bandCount + 1);
        strokes.rowBands.resize(static_cast<size_t>(target.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int64_t height = target.height;
    for (unsigned b = 0; b <= bandCount; ++b) strokes.bandRows[b] = static_cast<int32_t>(height * b / bandCount);
    for (unsigned b = 0; b < bandCount; ++b) {
        strokes.bands[b].clear();
        std::fill(strokes.rowBands.begin() + strokes.bandRows[b], strokes.rowBands.begin() + strokes.bandRows[b + 1],
                  static_cast<uint16_t>(b));
    }
    strokes.keeping = true;
    return true;
}

void DrawKeptStrokes(Canvas& canvas, int which, ThreadPool& pool, unsigned threads) {
    OverlayStrokes* kept = canvas.keptStrokes[which];
    if (kept == nullptr) return;
    canvas.keptStrokes[which] = nullptr;
    kept->lastCount = kept->count;
    kept->lastSteps = kept->steps;
    if (!kept->keeping) return;
    kept->keeping = false;
    RenderTarget& target = canvas.targets.targets[which];
    pool.Run(static_cast<unsigned>(kept->bands.size()), [&](unsigned b) { DrawBand(target, *kept, b); },
             ThreadsForWork(kept->steps, STEPS_PER_THREAD, threads));
    ForgetStrokes(*kept);
}

}  // namespace gv
