#include <cmath>

#include "app/shell.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "edit/flatten_faces.h"
#include "edit/texture_point_tools.h"

namespace gv {

namespace {

constexpr float TURN_PER_PIXEL = 0.01f;  // radians

}  // namespace

// Left-dragging turns the displayed object (not its vertices).
void MainFlattenTool(Shell& shell) {
    Editor& editor = shell.editor;
    const InputState& input = editor.input;
    if (!LeftHeld(input)) return;
    editor.camera.objectAngles[0] += static_cast<float>(input.mouseX - input.prevMouseX) * TURN_PER_PIXEL;
    editor.camera.objectAngles[1] += static_cast<float>(input.mouseY - input.prevMouseY) * TURN_PER_PIXEL;
    editor.redrawPending = true;
}

// Right-dragging moves the selected texture points; a left press unfolds the
// faces across the texture edge under the pointer.
void TextureFlattenTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    const InputState& input = editor.input;
    if (RightHeld(input)) {
        MoveSts(editor.object, float(in.pointer.ds), float(in.pointer.dt), shell.messages);
        editor.redrawPending = true;
    } else if (LeftHeld(input) && !LeftWasHeld(input)) {
        FlattenAtEdge(editor.object, float(std::trunc(in.pointer.fx)), float(std::trunc(in.pointer.fy)),
                      shell.messages);
        editor.redrawPending = true;
    }
}

}  // namespace gv
