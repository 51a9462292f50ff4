#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_view_transform.h"
#include "view/vertex_picking.h"
#include "view/view_frame.h"

namespace gv {

// One turn of a rectangle selection driven by `button` (the left or the
// right mouse button): a press starts the rubber band at the mouse, a drag
// moves its second corner, the release selects what lies inside by the
// modifiers held then (none: replace the vertex and texture-point selection;
// Shift: add; Ctrl: remove; both: replace by the toggled) and hides the band.
// Each returns true when the views must be redrawn.

// In the texture window: texture points, their vertices and faces.
bool TextureRectangleSelection(SelectionRect& rect, ObjectRecord& object, const TextureViewTransform& transform,
                               const PointerInput& input, uint32_t button, Messages& messages);

// In the 3D view: vertices by their screen positions in the last frame, then
// the texture points of the vertices selected (when removing, of the
// vertices just removed).
bool ViewRectangleSelection(SelectionRect& rect, ObjectRecord& object, const ViewFrame& frame,
                            const PointerInput& input, uint32_t button, Messages& messages);

}  // namespace gv
