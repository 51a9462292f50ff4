/*
 * Sends one turn of input to the tool of the current interaction mode, separately for the 3D view
 * and the texture window. The texture side first builds the view transform and measures the
 * pointer with it, then hands both to the tool in one structure. Modes without a case in a switch
 * have no tool in that window.
 */
#include "app/tools/window_tools.h"

#include "app/shell.h"
#include "app/tools/mode_tools.h"
#include "app/tools/view_navigation.h"

namespace gv {

namespace {

// Move and zoom texture keep the right button for themselves; Shadow does
// nothing in the 3D view.
bool ModeOrbits(int mode) {
    return mode != MODE_MOVE_TEXTURE && mode != MODE_ZOOM_TEXTURE && mode != MODE_SHADOW;
}

}  // namespace

void MainWindowTool(Shell& shell) {
    switch (shell.editor.interactionMode) {
        case MODE_SELECT: MainSelectTool(shell, true); break;
        case MODE_MOVE_TEXTURE: MainMoveTextureTool(shell); break;
        case MODE_ZOOM_TEXTURE: MainZoomTextureTool(shell); break;
        case MODE_ROTATE_TEXTURE: MainRotateTextureTool(shell); break;
        // The same tool as for MODE_SELECT, but a double-click does not open the face properties.
        case MODE_SELECT_3D: MainSelectTool(shell, false); break;
        case MODE_PAINT: MainPaintTool(shell); break;
        case MODE_CREATE: MainCreateTool(shell); break;
        case MODE_FLATTEN: MainFlattenTool(shell); break;
        case MODE_VEHICLE: MainVehicleTool(shell); break;
        case MODE_OBJECT: MainObjectTool(shell); break;
        default: break;
    }
    // Comes after the tool and reads the mode again, so a mode changed during the tool's run
    // decides whether the camera turns.
    if (ModeOrbits(shell.editor.interactionMode)) Orbit(shell.editor);
}

void TextureWindowTool(Shell& shell) {
    Editor& editor = shell.editor;
    const ViewFrame& frame = *shell.frame;
    // This must precede the measuring, which divides by the view's scales and needs both to be
    // non-zero.
    if (!TextureViewShown(frame)) return;
    TextureToolInput in;
    in.transform = MakeTextureViewTransform(editor.textureView, editor.texture, frame.scales.pixelsPerUnitX,
                                            frame.scales.pixelsPerUnitY);
    // Uses the transform just stored, so the pointer and the tool agree on where each texel lies.
    in.pointer = MeasureTexturePointer(in.transform, editor.input);
    switch (editor.interactionMode) {
        case MODE_SELECT:
        case MODE_SELECT_3D:
        case MODE_CREATE: TextureSelectTool(shell, in); break;
        case MODE_MOVE_TEXTURE: TextureMoveTool(shell, in); break;
        case MODE_ZOOM_TEXTURE: TextureZoomTool(shell, in); break;
        case MODE_ROTATE_TEXTURE: TextureRotateTool(shell, in); break;
        case MODE_PAINT: TexturePaintTool(shell, in); break;
        case MODE_FLATTEN: TextureFlattenTool(shell, in); break;
        case MODE_VEHICLE: TextureVehicleTool(shell, in); break;
        case MODE_SHADOW: TextureShadowTool(shell, in); break;
        default: break;
    }
}

}  // namespace gv
