#pragma once
#include <gtest/gtest.h>

#include "app/fake_platform.h"
#include "app/session/main_loop.h"
#include "app/session/window_events.h"
#include "app/shell.h"
#include "support/object_fixtures.h"
#include "view/view_frame.h"

namespace gv::test {

// The editor on the fake platform with a camera looking straight along -z
// from 300 units at the origin, 90 degrees wide, in a 320 x 256 view (the
// origin at pixel (160, 128), one unit about 0.53 pixels); the texture
// window shows the whole 256 x 256 texture at one pixel per texel, so
// window pixel x is texture point 64 x.
class ToolTest : public ::testing::Test {
protected:
    ToolTest() {
        editor.camera = Camera{};
        editor.settings.mainClientWidth = 320;
        editor.settings.mainClientHeight = 256;
    }

    // A vertex with a normal towards the eye; its index.
    uint32_t Vertex(float x, float y, float z = 0) {
        const uint32_t index = editor.object.vertexCount;
        AppendVertex(editor.object, gv::Vertex{Fixed16(x * FIXED_ONE), Fixed16(y * FIXED_ONE), Fixed16(z * FIXED_ONE),
                                               0, 0, FIXED_ONE});
        return index;
    }

    // Draws a frame, so that the picking finds what the object now holds.
    void Draw() {
        ComposeFrame(shell);
        editor.redrawPending = false;
    }

    struct Pixel {
        int x, y;
    };
    Pixel ScreenOf(uint32_t vertex) const {
        const RenderVertex* p = ProjectedVertex(*shell.frame, vertex);
        EXPECT_NE(p, nullptr);
        return p ? Pixel{p->sx, p->sy} : Pixel{-1000, -1000};
    }

    void Mouse(int window, int x, int y, uint32_t buttons) { OnMouseMessage(shell, window, x, y, buttons); }
    // One turn with the mouse message given first.
    void Turn(int window, int x, int y, uint32_t buttons) {
        Mouse(window, x, y, buttons);
        RunTurn(shell);
    }
    // Press and release on the same pixel of the 3D view, a turn each.
    void Click(Pixel at, uint32_t modifiers = 0) {
        Turn(MAIN_WINDOW, at.x, at.y, BUTTON_LEFT | modifiers);
        Turn(MAIN_WINDOW, at.x, at.y, modifiers);
    }
    void ClickVertex(uint32_t vertex) { Click(ScreenOf(vertex)); }
    // Puts the mouse into the texture window; the turn of the move acts on nothing.
    void EnterTextureWindow(int x = 0, int y = 0) { Turn(TEXTURE_WINDOW, x, y, 0); }

    FakeEditor fake;
    Editor& editor = *fake.editor;
    ObjectRecord& object = editor.object;
    InputState& input = editor.input;
    Shell& shell = fake.shell;
};

}  // namespace gv::test
