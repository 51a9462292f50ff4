/*
 * Selects faces with the left button in the 3D view and in the texture window, and requests a
 * redraw when a pick succeeds. In the 3D view a successful pick also selects the texture points of
 * the selected faces.
 */
#include "app/command_ids.h"
#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "edit/face_picking.h"

namespace gv {

void MainSelectTool(Shell& shell, bool doubleClickOpensProperties) {
    Editor& editor = shell.editor;
    if (doubleClickOpensProperties && LeftDoubleClick(editor.input)) {
        // The first click of the pair has selected the face the dialog shows.
        RunCommand(shell, CMD_FACE_PROPERTIES, MAIN_WINDOW);
        editor.redrawPending = true;
        return;
    }
    // A double-click has returned above, so it does not pick a second time.
    if (PickFace3D(editor.object, *shell.frame, PointerOf(editor.input), BUTTON_LEFT, shell.messages) == 0) return;
    SelectStsOfSelectedFaces(editor.object, shell.messages);
    editor.redrawPending = true;
}

void TextureSelectTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (PickFaceTexture(editor.object, *shell.frame, in.transform, PointerOf(editor.input), BUTTON_LEFT,
                        shell.messages) > 0)
        editor.redrawPending = true;
}

}  // namespace gv
