#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "edit/face_picking.h"
#include "texture/paint_primitives.h"

namespace gv {

namespace {

// While the stroke goes on it joins the previous point to this one; its
// first turn paints one pixel. Points are in 256-units.
void PaintStroke(Editor& editor, bool joined, int32_t a0, int32_t b0, int32_t a1, int32_t b1) {
    if (joined) PaintLine(editor.texture, float(a0), float(b0), float(a1), float(b1), editor.paintColor);
    else PaintPixel(editor.texture, a1, b1, editor.paintColor);
    editor.redrawPending = true;
}

}  // namespace

// Paints at the texel under the pointer on the nearest front triangle. A
// stroke joins only points it hit on consecutive turns: a point kept from an
// earlier stroke, or from before the pointer left the faces, starts anew.
void MainPaintTool(Shell& shell) {
    Editor& editor = shell.editor;
    const bool joined = editor.paintStrokeHit && LeftWasHeld(editor.input);
    editor.paintStrokeHit = false;
    if (!LeftHeld(editor.input)) return;
    PaintPoints& at = editor.paintPoints;
    if (!PickTexel3D(editor.object, *shell.frame, PointerOf(editor.input), at, shell.messages)) return;
    editor.paintStrokeHit = true;
    PaintStroke(editor, joined, at.prevS >> 6, at.prevT >> 6, at.s >> 6, at.t >> 6);
}

void TexturePaintTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (!LeftHeld(editor.input)) return;
    const TexturePointer& p = in.pointer;
    PaintStroke(editor, LeftWasHeld(editor.input), PaintUnits(p.pux), PaintUnits(p.puy), PaintUnits(p.ux),
                PaintUnits(p.uy));
}

}  // namespace gv
