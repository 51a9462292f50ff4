/*
 * Applies the held keys of the texture window once per turn, with Ctrl choosing between two ways
 * of reading them. Nudging clears each arrow it reads, so one press gives one nudge; navigating
 * leaves the key state alone, so scrolling and zooming repeat for as long as a key is down.
 */
#include "app/tools/texture_window_keys.h"

#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/virtual_keys.h"
#include "edit/texture_point_tools.h"
#include "texture/texture_view.h"

namespace gv {

namespace {

// An arrow held: its whole key state is used up until its next key-down.
bool TakeArrow(InputState& input, int key) {
    if (!KeyHeld(input, key)) return false;
    input.keyState[key] = 0;
    return true;
}

void Nudge(Shell& shell) {
    Editor& editor = shell.editor;
    InputState& input = editor.input;
    // All four arrows are taken before the call, so two held together make one combined nudge.
    // They are used up even when NudgeSts reports no change.
    const bool left = TakeArrow(input, VK_LEFT), right = TakeArrow(input, VK_RIGHT);
    const bool up = TakeArrow(input, VK_UP), down = TakeArrow(input, VK_DOWN);
    if (NudgeSts(editor.object, left, right, up, down, shell.messages)) editor.redrawPending = true;
}

void Navigate(Shell& shell) {
    Editor& editor = shell.editor;
    const InputState& input = editor.input;
    TextureView& view = editor.textureView;
    const TextureImage& texture = editor.texture;
    bool changed = false;
    // Keys are tested independently and in the order below, so several can act in one turn, each
    // step working on the view the previous one left.
    auto act = [&](int key, auto step) {
        if (!KeyHeld(input, key)) return;
        step();
        changed = true;
    };
    act(VK_LEFT, [&] { ScrollViewLeft(view); });
    act(VK_RIGHT, [&] { ScrollViewRight(view, texture); });
    act(VK_UP, [&] { ScrollViewUp(view); });
    act(VK_DOWN, [&] { ScrollViewDown(view, texture); });
    act(VK_ADD, [&] { ZoomViewIn(view); });
    act(VK_SUBTRACT, [&] { ZoomViewOut(view, texture); });
    if (!changed) return;
    editor.redrawPending = true;
    UpdateScrollBars(shell);
}

}  // namespace

void TextureWindowKeys(Shell& shell) {
    if (KeyHeld(shell.editor.input, VK_CONTROL)) Nudge(shell);
    else Navigate(shell);
}

}  // namespace gv
