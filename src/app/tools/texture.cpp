/*
 * Moves, scales and rotates the selected texture points from pointer movement, and runs the
 * rectangle selection with whichever button the current mode leaves free. The main-window
 * functions also drag vertices along an axis or turn the light. Zoom and rotate share the editor's
 * anchor, which a double-click places and later drags measure from. The drags are incremental:
 * each turn applies only the change since the previous turn.
 */
#include <cmath>

#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "app/virtual_keys.h"
#include "edit/texture_point_tools.h"
#include "edit/vertex_transforms.h"
#include "view/rectangle_selection.h"

namespace gv {

namespace {

constexpr float LIGHT_PER_PIXEL = 0.01f;  // radians

void ViewRectangle(Shell& shell, uint32_t button) {
    Editor& editor = shell.editor;
    if (ViewRectangleSelection(editor.selectionRect, editor.object, *shell.frame, PointerOf(editor.input), button,
                               shell.messages))
        editor.redrawPending = true;
}

void TextureRectangle(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (TextureRectangleSelection(editor.selectionRect, editor.object, in.transform, PointerOf(editor.input),
                                  BUTTON_RIGHT, shell.messages))
        editor.redrawPending = true;
}

// The axis key held picks where the horizontal movement goes; X before Y
// before Z.
void MoveSelectedVerticesAlongAxis(Editor& editor) {
    const InputState& input = editor.input;
    // Only horizontal movement counts, whichever axis it is sent to; vertical mouse movement is
    // ignored.
    const Fixed16 d = PixelsToFixed(input.mouseX - input.prevMouseX);
    if (KeyHeld(input, 'X')) MoveVertices(editor.object, {d, 0, 0});
    else if (KeyHeld(input, 'Y')) MoveVertices(editor.object, {0, d, 0});
    else if (KeyHeld(input, 'Z')) MoveVertices(editor.object, {0, 0, d});
    editor.redrawPending = true;
}

// A double-click puts the anchor of the zoom and rotate tools under the pointer.
bool PlaceAnchor(Editor& editor, const TexturePointer& p) {
    // A true result ends the caller's turn, so the click that places the anchor does not also
    // scale, rotate or select.
    if (!LeftDoubleClick(editor.input)) return false;
    // The anchor is kept in texture points, the unit in which the zoom and rotate tools measure
    // the pointer: the far edge, 2^24 in pointer units, becomes 16384 after the shift by 10.
    const TexturePoint at = PointerTexturePoint(p.ux, p.uy);
    editor.zoomAnchor = {at.s, at.t, true};
    editor.redrawPending = true;
    return true;
}

}  // namespace

void MainMoveTextureTool(Shell& shell) {
    // The rectangle takes the right button because the left one, with Shift, drags vertices.
    ViewRectangle(shell, BUTTON_RIGHT);
    Editor& editor = shell.editor;
    if (KeyHeld(editor.input, VK_SHIFT) && LeftHeld(editor.input)) MoveSelectedVerticesAlongAxis(editor);
}

void MainZoomTextureTool(Shell& shell) {
    // Here the rectangle takes the left button, since a right drag turns the light below.
    ViewRectangle(shell, BUTTON_LEFT);
    Editor& editor = shell.editor;
    const InputState& input = editor.input;
    if (!RightHeld(input)) return;
    // Moving 10 pixels to the right lowers the first angle by 0.1 radians; vertical movement does
    // the same to the second.
    editor.camera.lightAngles[0] -= static_cast<float>(input.mouseX - input.prevMouseX) * LIGHT_PER_PIXEL;
    editor.camera.lightAngles[1] -= static_cast<float>(input.mouseY - input.prevMouseY) * LIGHT_PER_PIXEL;
    editor.redrawPending = true;
}

void MainRotateTextureTool(Shell& shell) { ViewRectangle(shell, BUTTON_LEFT); }

void TextureMoveTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    // The right-button rectangle gets its turn only while the left button is up, so a move and a
    // selection never run in the same turn.
    if (!LeftHeld(editor.input)) {
        TextureRectangle(shell, in);
        return;
    }
    MoveSts(editor.object, float(in.pointer.ds), float(in.pointer.dt), shell.messages);
    editor.redrawPending = true;
}

// Scales by how far the pointer moved from the anchor, axis by axis, since
// the previous turn; with Shift by the horizontal factor on both axes.
void TextureZoomTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    const InputState& input = editor.input;
    if (PlaceAnchor(editor, in.pointer)) return;
    if (!LeftHeld(input)) {
        TextureRectangle(shell, in);
        return;
    }
    const ZoomAnchor& a = editor.zoomAnchor;
    const TexturePoint p = PointerTexturePoint(in.pointer.pux, in.pointer.puy);
    const TexturePoint c = PointerTexturePoint(in.pointer.ux, in.pointer.uy);
    // Both distances are divisors. If the previous point shares either coordinate with the anchor,
    // this turn scales nothing, and the next one measures from its own previous point.
    if (p.s != a.x && p.t != a.y) {
        // With the anchor at 100, a pointer going from 200 to 250 gives 150 / 100, a factor of
        // 1.5. Crossing to the other side of the anchor makes the factor negative and mirrors the
        // points.
        const double kx = (double(c.s) - a.x) / (double(p.s) - a.x);
        const double ky = (double(c.t) - a.y) / (double(p.t) - a.y);
        ScaleSts(editor.object, a.x, a.y, kx, (input.mouseButtons & BUTTON_SHIFT) ? kx : ky, shell.messages);
    }
    editor.redrawPending = true;
}

// Turns by the change of the pointer's direction from the anchor since the
// previous turn; the s difference is atan2's first argument.
void TextureRotateTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (PlaceAnchor(editor, in.pointer)) return;
    if (!LeftHeld(editor.input)) {
        TextureRectangle(shell, in);
        return;
    }
    const ZoomAnchor& a = editor.zoomAnchor;
    const TexturePoint p = PointerTexturePoint(in.pointer.pux, in.pointer.puy);
    const TexturePoint c = PointerTexturePoint(in.pointer.ux, in.pointer.uy);
    // Going from straight along t, where atan2(0, 1) is 0, to straight along s, where atan2(1, 0)
    // is a quarter turn, gives plus a quarter turn. Crossing the direction where atan2 jumps
    // changes the difference by a full turn, which is the same rotation.
    const double angle = std::atan2(double(c.s) - a.x, double(c.t) - a.y) -
                         std::atan2(double(p.s) - a.x, double(p.t) - a.y);
    RotateSts(editor.object, a.x, a.y, angle, shell.messages);
    editor.redrawPending = true;
}

}  // namespace gv
