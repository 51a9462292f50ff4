#pragma once
#include "view/view_frame.h"

namespace gv {

// View > Show Bindings: a line from each relative vertex to the middle of the
// atom face it follows, coloured by face (the current face's in white, with
// a mark on each vertex); a cross on every object vertex bound to nothing
// while others are bound.
void DrawBindingOverlay(ViewFrame& frame, const FrameScene& scene);

// The scene's highlight, on top of everything: a box round each atom, the
// links again and a cross on each vertex, in one colour.
void DrawHighlightOverlay(ViewFrame& frame, const FrameScene& scene);

}  // namespace gv
