#pragma once
#include <cstdint>

#include "render/render_target.h"

namespace gv {

// The two targets with the state of the 2D primitives: which target they draw
// into (targets.drawTarget), the drawing colour and the line step shift.
struct Canvas {
    RenderTargets targets;
    uint32_t drawColour = 0;     // 0x00RRGGBB
    uint32_t lineStepShift = 0;  // 2 draws one pixel of every 4 (dotted)
};

void SetDrawColour(Canvas& canvas, int32_t colour);
void SetDrawTarget(Canvas& canvas, int which);

// Writes the drawing colour at (x, y) of the current target; nothing outside it.
void PutPixel(Canvas& canvas, int32_t x, int32_t y);

// A line from (x0, y0) up to but not including (x1, y1), clipped to the
// current target.
void DrawLine(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

}  // namespace gv
