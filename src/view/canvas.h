#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "render/render_target.h"

namespace gv {

// A line clipped to its target, as the pixels it steps through: n pixels
// from (x, y), both 16.16, each step adding (stepX, stepY).
struct LineSteps {
    int64_t x = 0, y = 0, stepX = 0, stepY = 0, n = 0;
    uint32_t colour = 0;  // 0x00RRGGBB
    int32_t firstRow = 0, lastRow = 0;  // rows the steps reach
};

// Lines and pixels for one target kept to be drawn later, band by band of
// its rows, each band's in the order they came.
struct OverlayStrokes {
    std::vector<LineSteps> strokes;
    std::vector<int32_t> bandRows;     // band b has the rows bandRows[b]..bandRows[b + 1] - 1
    std::vector<uint16_t> rowBands;    // the band of each row
    std::vector<std::vector<uint32_t>> bands;  // indices into strokes
    bool keeping = false;  // else the strokes are drawn at once, and only counted
    // Strokes drawn while counted and their steps, this frame's and the last's.
    int64_t count = 0, steps = 0;
    int64_t lastCount = 0, lastSteps = 0;
};

// The two targets with the state of the 2D primitives: which target they draw
// into (targets.drawTarget), the drawing colour and the line step shift.
struct Canvas {
    RenderTargets targets;
    uint32_t drawColour = 0;     // 0x00RRGGBB
    uint32_t lineStepShift = 0;  // 2 draws one pixel of every 4 (dotted)
    // While set, what is drawn into a target is kept there instead.
    std::array<OverlayStrokes*, 2> keptStrokes{};
};

void SetDrawColour(Canvas& canvas, int32_t colour);
void SetDrawTarget(Canvas& canvas, int which);

// Writes the drawing colour at (x, y) of the current target; nothing outside it.
void PutPixel(Canvas& canvas, int32_t x, int32_t y);

// A line from (x0, y0) up to but not including (x1, y1), clipped to the
// current target.
void DrawLine(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Starts keeping what is drawn into target which in strokes, sorted into
// that many bands of its rows; false, drawing at once, for fewer than 2, or
// when the last frame's strokes were too short or too few for the bands to
// pay (keeping a stroke costs about what drawing a short one does). With 2
// or more, what is drawn is counted until DrawKeptStrokes, for the next frame.
bool KeepStrokes(Canvas& canvas, int which, OverlayStrokes& strokes, unsigned bandCount);
// Draws the strokes kept for target which, the bands side by side on at most
// `threads` threads of the pool (0: all), pixel for pixel as if drawn at
// once, and stops keeping them.
void DrawKeptStrokes(Canvas& canvas, int which, ThreadPool& pool, unsigned threads);

}  // namespace gv
