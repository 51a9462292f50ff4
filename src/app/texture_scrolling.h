#pragma once
#include "app/shell.h"

namespace gv {

enum class ScrollAxis { Horizontal, Vertical };

// What a scroll bar of the texture window asks for.
enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb, Top, Bottom, EndScroll };

// The step in texels: a line is 1, a page 8; the thumb, top and bottom
// requests move to their position. `thumb` matters only for Thumb.
int ScrollStep(ScrollRequest request, int thumb, int position, int maximum);

// Sets the scroll bars from the texture view: the position is the view's
// corner and the maximum what the texture leaves beside the view, in whole
// texels. With Scroll Bars off both are hidden.
void UpdateScrollBars(Shell& shell);

// A scroll request to the texture window: moves the texture view and redraws
// only that window (no redraw of both views is requested).
void ScrollTexture(Shell& shell, ScrollAxis axis, ScrollRequest request, int thumb);

}  // namespace gv
