/*
 * Changes the camera from right-button drags and held keys, and flags a redraw in the editor when
 * one of them acts. Both the main-window keys and callers elsewhere use the same dolly step, which
 * takes only the camera and so leaves the redraw to its caller.
 */
#include "app/tools/view_navigation.h"

#include <algorithm>

#include "app/editor.h"
#include "app/virtual_keys.h"

namespace gv {

namespace {

constexpr float ORBIT_PER_PIXEL = 0.01f;  // radians
constexpr float TURN_PER_KEY = 0.05f;     // radians
constexpr Fixed16 DOLLY_PER_KEY = 10 * FIXED_ONE;
constexpr float ZOOM_PER_KEY = 1.0f;  // degrees of the angle of view
// The projection divides by the tangent of half the angle; it stays finite.
constexpr float MIN_AOV = 1.0f;
// At 180 degrees half the angle would be 90, where the tangent has no finite value; at 0 the
// divisor itself would be 0.
constexpr float MAX_AOV = 179.0f;

}  // namespace

void Orbit(Editor& editor) {
    const InputState& input = editor.input;
    if (!(input.mouseButtons & BUTTON_RIGHT)) return;
    // The angles go against the pointer: 10 pixels to the right lower the yaw by 0.1 radians.
    editor.camera.cameraYaw -= static_cast<float>(input.mouseX - input.prevMouseX) * ORBIT_PER_PIXEL;
    editor.camera.cameraPitch -= static_cast<float>(input.mouseY - input.prevMouseY) * ORBIT_PER_PIXEL;
    editor.redrawPending = true;
}

void DollyCamera(Camera& camera, bool nearer) {
    camera.cameraDistance = nearer ? WrapSub(camera.cameraDistance, DOLLY_PER_KEY)
                                   : WrapAdd(camera.cameraDistance, DOLLY_PER_KEY);
}

void MainWindowKeys(Editor& editor) {
    const InputState& input = editor.input;
    Camera& camera = editor.camera;
    // Testing a key through this also requests the redraw, so it is meant for keys that act on the
    // camera.
    const auto held = [&](int key) {
        const bool down = KeyHeld(input, key);
        if (down) editor.redrawPending = true;
        return down;
    };
    // Shift is tested directly, because holding it alone changes nothing and needs no redraw.
    if (KeyHeld(input, VK_SHIFT)) {
        if (held(VK_LEFT)) camera.cameraTarget.x = WrapSub(camera.cameraTarget.x, FIXED_ONE);
        if (held(VK_RIGHT)) camera.cameraTarget.x = WrapAdd(camera.cameraTarget.x, FIXED_ONE);
        if (held(VK_UP)) camera.cameraTarget.z = WrapSub(camera.cameraTarget.z, FIXED_ONE);
        if (held(VK_DOWN)) camera.cameraTarget.z = WrapAdd(camera.cameraTarget.z, FIXED_ONE);
    } else {
        if (held(VK_LEFT)) camera.cameraYaw -= TURN_PER_KEY;
        if (held(VK_RIGHT)) camera.cameraYaw += TURN_PER_KEY;
        if (held(VK_UP)) camera.cameraPitch -= TURN_PER_KEY;
        if (held(VK_DOWN)) camera.cameraPitch += TURN_PER_KEY;
    }
    if (held(VK_HOME)) DollyCamera(camera, true);
    if (held(VK_END)) DollyCamera(camera, false);
    // The limit applies after the step: from 1.5 degrees the result is 1, not 0.5.
    if (held(VK_PRIOR)) camera.cameraAov = std::max(camera.cameraAov - ZOOM_PER_KEY, MIN_AOV);
    if (held(VK_NEXT)) camera.cameraAov = std::min(camera.cameraAov + ZOOM_PER_KEY, MAX_AOV);
}

}  // namespace gv
