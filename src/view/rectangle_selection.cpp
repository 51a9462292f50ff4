/*
 * Runs a rubber-band selection one turn at a time. Track finds the press and release by comparing
 * the button with the previous turn's; on release RunProtocol orders the corners, turns the
 * modifiers into a mode and calls the window's own select function. What lasts between turns is in
 * the caller's SelectionRect, so the same one must be passed in from press to release.
 */
#include "view/rectangle_selection.h"

#include <algorithm>
#include <functional>

#include "texture/texture_point_selection.h"

namespace gv {

namespace {

// Modifier bits of mouseButtons.
constexpr uint32_t SHIFT_HELD = 4;
constexpr uint32_t CTRL_HELD = 8;

enum class Phase { Idle, Pressed, Dragged, Released };

// Follows the button through the rubber band's press, drag and release.
Phase Track(SelectionRect& rect, const PointerInput& input, uint32_t button, uint8_t kind, bool& redraw) {
    const bool down = (input.mouseButtons & button) != 0, wasDown = (input.prevButtons & button) != 0;
    if (down && !wasDown) {
        // Both corners start at the mouse, so a click without a drag ends as a rectangle of a
        // single point.
        rect = {input.mouseX, input.mouseY, input.mouseX, input.mouseY, kind};
        redraw = true;
        return Phase::Pressed;
    }
    if (down) {
        if (input.mouseX != rect.x1 || input.mouseY != rect.y1) {
            rect.x1 = input.mouseX;
            rect.y1 = input.mouseY;
            redraw = true;
        }
        return Phase::Dragged;
    }
    // The second corner stays where the last held turn put it; the mouse position of the release
    // turn is not used.
    return wasDown ? Phase::Released : Phase::Idle;
}

// A drag from (90, 20) to (30, 60) gives 30, 20, 90, 60, whichever way it was drawn.
WindowRect Ordered(const SelectionRect& rect) {
    return {std::min(rect.x0, rect.x1), std::min(rect.y0, rect.y1), std::max(rect.x0, rect.x1),
            std::max(rect.y0, rect.y1)};
}

void ClearVertexAndPointSelection(ObjectRecord& object) {
    object.vertexSelected.fill(0);
    object.stSelected.fill(0);
}

// The mode the modifiers at release ask for, after clearing when they replace.
int ReleaseMode(ObjectRecord& object, uint32_t buttons) {
    const bool shift = (buttons & SHIFT_HELD) != 0, ctrl = (buttons & CTRL_HELD) != 0;
    // Tested before Ctrl alone, which would otherwise catch this case as well.
    if (shift && ctrl) {
        ClearVertexAndPointSelection(object);
        return SELECT_TOGGLE;
    }
    if (ctrl) return SELECT_CLEAR;
    if (!shift) ClearVertexAndPointSelection(object);
    return SELECT_SET;
}

bool RunProtocol(SelectionRect& rect, ObjectRecord& object, const PointerInput& input, uint32_t button,
                 uint8_t kind, const std::function<void(const WindowRect&, int mode)>& select) {
    bool redraw = false;
    if (Track(rect, input, button, kind, redraw) != Phase::Released) return redraw;
    // ReleaseMode runs as an argument, so a selection to be replaced is already empty when select
    // starts.
    select(Ordered(rect), ReleaseMode(object, input.mouseButtons));
    rect.kind = RECT_NONE;
    return true;
}

}  // namespace

bool TextureRectangleSelection(SelectionRect& rect, ObjectRecord& object, const TextureViewTransform& transform,
                               const PointerInput& input, uint32_t button, Messages& messages) {
    return RunProtocol(rect, object, input, button, RECT_TEXTURE, [&](const WindowRect& inside, int mode) {
        SelectTexturePointsInRectangle(object, transform, inside, mode, false, messages);
    });
}

bool ViewRectangleSelection(SelectionRect& rect, ObjectRecord& object, const ViewFrame& frame,
                            const PointerInput& input, uint32_t button, Messages& messages) {
    return RunProtocol(rect, object, input, button, RECT_VIEW, [&](const WindowRect& inside, int mode) {
        VertexSet matched;
        if (!SelectVerticesInRectangle(object, frame, inside, mode, false, &matched)) return;
        // Vertices just removed are no longer marked as selected, so their texture points have to
        // be found through the matched set.
        if (mode == SELECT_CLEAR)
            SelectTexturePointsOfVertices(object, matched, mode, false, messages);
        else
            SelectTexturePointsOfSelectedVertices(object, mode, false, messages);
    });
}

}  // namespace gv
