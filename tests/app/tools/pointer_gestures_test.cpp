/*
 * Checks how the mouse wheel and middle-button drags move the 3D camera and the texture view.
 * Events are fed in one per turn, because leftover wheel movement and the last pointer position
 * carry over from one turn to the next. The texture tests compare the view rectangle, held in
 * 16.16 texels, and the scroll bars derived from it. The 3D tests compare the camera distance, or
 * where a vertex lands on screen after a redraw.
 */
#include <vector>

#include "app/texture_scrolling.h"
#include "app/tools/tool_fixture.h"
#include "app/virtual_keys.h"

namespace gv {
namespace {

constexpr int32_t F = FIXED_ONE;

class PointerGestures : public test::ToolTest {
protected:
    // One wheel event: 120 angle units make a notch, and a pixel amount other than zero takes
    // precedence over the angle.
    struct Wheel {
        int angle, pixels;
    };
    // Each wheel event on a turn of its own, at one pointer position.
    void TurnWheel(int window, int x, int y, const std::vector<Wheel>& events) {
        for (const Wheel& w : events) {
            OnWheel(shell, window, x, y, w.angle, w.pixels);
            RunTurn(shell);
        }
    }
    // The 16.16 texel under a texture-window pixel, as the texture is drawn.
    int64_t TexelAtX(int x) const {
        // The view's width spread over 256 pixels gives the texels per pixel. With a view from 64
        // to 192 that is half a texel, so pixel 40 shows texel 64 + 20 = 84.
        const TextureView& v = editor.textureView;
        return v.viewLeft + int64_t(x) * ((int64_t(v.viewRight) - v.viewLeft) / 256);
    }
    int64_t TexelAtY(int y) const {
        const TextureView& v = editor.textureView;
        return v.viewTop + int64_t(y) * ((int64_t(v.viewBottom) - v.viewTop) / 256);
    }
};

TEST_F(PointerGestures, TheWheelMovesTheCameraAsHomeAndEndInTheSameStepsFromAMouseOrATouchpad) {
    const std::vector<Wheel> touchpadNotch(12, Wheel{10, 0});
    // A step takes 40 angle units or 10 pixels: a notch of 120 gives 3 steps, and -30 pixels give
    // -3 whatever the angle says.
    const struct {
        const char* name;
        std::vector<Wheel> events;
        int homeSteps;  // nearer; negative farther
    } cases[] = {
        {"a notch forward", {{120, 0}}, 3},
        {"a notch back", {{-120, 0}}, -3},
        {"two notches in one event", {{240, 0}}, 6},
        {"a notch in small deltas", touchpadNotch, 3},
        {"pixels win over the angle", {{120, -30}}, -3},
        {"less than a step waits", {{39, 0}}, 0},
        {"and acts when the rest comes", {{39, 0}, {1, 0}}, 1},
        {"a turn back drops the rest", {{30, 0}, {-30, 0}, {30, 0}}, 0},
    };
    RunTurn(shell);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.camera = Camera{};
        // Units short of a step are kept between turns. Without this reset the 39 left by one case
        // would complete a step too early in the next.
        input.wheelUnits = 0;
        TurnWheel(MAIN_WINDOW, 100, 100, c.events);
        EXPECT_EQ(editor.camera.cameraDistance, Camera{}.cameraDistance - c.homeSteps * 10 * F);
    }
    // Home itself, for the same distance as one step.
    editor.camera = Camera{};
    OnKeyDown(input, VK_HOME);
    RunTurn(shell);
    OnKeyUp(input, VK_HOME);
    EXPECT_EQ(editor.camera.cameraDistance, Camera{}.cameraDistance - 10 * F);
}

TEST_F(PointerGestures, TheWheelZoomsTheTextureAboutThePointerKeepingItsTexel) {
    EnterTextureWindow();
    const struct {
        int x, y, notches;
    } cases[] = {{40, 200, 1}, {250, 10, 2}, {128, 128, 3}, {5, 5, 6}, {200, 60, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.notches);
        // Zoomed in first, so that zooming out meets no edge.
        editor.textureView = {64 * F, 64 * F, 192 * F, 192 * F};
        // Taken before the wheel turns, since the zoom changes the view these are computed from.
        const int64_t beforeX = TexelAtX(c.x), beforeY = TexelAtY(c.y);
        const int32_t width = editor.textureView.viewRight - editor.textureView.viewLeft;
        TurnWheel(TEXTURE_WINDOW, c.x, c.y, {{c.notches * 120, 0}});
        const int32_t newWidth = editor.textureView.viewRight - editor.textureView.viewLeft;
        // Both sides are truth values: zooming in must narrow the view and zooming out must not.
        EXPECT_EQ(newWidth < width, c.notches > 0);
        EXPECT_EQ(editor.textureView.viewBottom - editor.textureView.viewTop, newWidth);  // both axes alike
        // Within a pixel's worth of texels.
        EXPECT_NEAR(double(TexelAtX(c.x)), double(beforeX), double(newWidth) / 256 + 1);
        EXPECT_NEAR(double(TexelAtY(c.y)), double(beforeY), double(newWidth) / 256 + 1);
    }
}

TEST_F(PointerGestures, TheTextureWheelKeepsTheKeypadLimits) {
    EnterTextureWindow();
    ShowWholeTexture(editor.textureView, editor.texture);
    // The whole texture is already shown, so zooming out three notches has to leave the view as it
    // is.
    TurnWheel(TEXTURE_WINDOW, 30, 220, {{-360, 0}});
    EXPECT_EQ(editor.textureView.viewLeft, 0);
    EXPECT_EQ(editor.textureView.viewTop, 0);
    EXPECT_EQ(editor.textureView.viewRight, 256 * F);
    EXPECT_EQ(editor.textureView.viewBottom, 256 * F);
    for (int notch = 0; notch < 100; ++notch) TurnWheel(TEXTURE_WINDOW, 30, 220, {{120, 0}});
    EXPECT_GE(editor.textureView.viewRight - editor.textureView.viewLeft, F);
    EXPECT_LT(editor.textureView.viewRight - editor.textureView.viewLeft, 2 * F);
    const TextureView& view = editor.textureView;
    // The scroll range is the number of whole texels outside the view. With a width between one
    // and two texels that is 254, or 255 at exactly one.
    EXPECT_EQ(editor.scrollBars.maxH, (256 * F - view.viewRight + view.viewLeft) >> 16);  // the bars follow
    EXPECT_GT(editor.scrollBars.maxH, 250);
}

TEST_F(PointerGestures, AMiddleDragIn3DMovesTheTargetSoThePictureFollowsThePointer) {
    const uint32_t v = Vertex(0, 0, 0);
    const struct {
        float yaw, pitch;
        int dx, dy;
    } cases[] = {{0, 0, 40, 0}, {0, 0, 0, -30}, {0.7f, -0.5f, 25, 35}, {2.5f, 1.0f, -50, 20}, {0.3f, -0.4f, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << "," << c.pitch << " by " << c.dx << "," << c.dy);
        editor.camera = Camera{};
        editor.camera.cameraYaw = c.yaw;
        editor.camera.cameraPitch = c.pitch;
        Draw();
        const Pixel start = ScreenOf(v);
        // A turn without buttons brings the pointer back to the start first, so that the drag
        // measures only dx and dy and not the way back from the previous case.
        Turn(MAIN_WINDOW, 100, 100, 0);
        Turn(MAIN_WINDOW, 100, 100, BUTTON_MIDDLE);
        Turn(MAIN_WINDOW, 100 + c.dx, 100 + c.dy, BUTTON_MIDDLE);
        Turn(MAIN_WINDOW, 100 + c.dx, 100 + c.dy, 0);
        Draw();
        EXPECT_NEAR(ScreenOf(v).x, start.x + c.dx, 1);
        EXPECT_NEAR(ScreenOf(v).y, start.y + c.dy, 1);
        // Panning moves the target alone; the eye must not come nearer or go farther.
        EXPECT_EQ(editor.camera.cameraDistance, Camera{}.cameraDistance);
        EXPECT_NE(editor.camera.cameraTarget, Vec3Fix{});  // a pixel is a move too
    }
}

TEST_F(PointerGestures, AMiddleDragScrollsTheTextureWithThePointerUpToItsEdges) {
    EnterTextureWindow(100, 100);
    editor.textureView = {64 * F, 64 * F, 192 * F, 192 * F};  // two pixels a texel
    Turn(TEXTURE_WINDOW, 100, 100, BUTTON_MIDDLE);
    Turn(TEXTURE_WINDOW, 120, 90, BUTTON_MIDDLE);
    // The view moves against the pointer at half a texel a pixel: 20 pixels right take 10 from 64,
    // and 10 pixels up add 5.
    EXPECT_EQ(editor.textureView.viewLeft, 54 * F);
    EXPECT_EQ(editor.textureView.viewTop, 69 * F);
    EXPECT_EQ(editor.scrollBars.posH, 54);
    Turn(TEXTURE_WINDOW, 110, 90, BUTTON_MIDDLE);  // across alone
    EXPECT_EQ(editor.textureView.viewLeft, 59 * F);
    EXPECT_EQ(editor.scrollBars.posH, 59);
    Turn(TEXTURE_WINDOW, 250, 0, BUTTON_MIDDLE);
    // 140 pixels right would give 59 - 70 = -11, which stops at the edge, while 90 pixels up still
    // move the top freely from 69 to 114.
    EXPECT_EQ(editor.textureView.viewLeft, 0);
    EXPECT_EQ(editor.textureView.viewTop, 114 * F);
    Turn(TEXTURE_WINDOW, 250, -400, BUTTON_MIDDLE);
    // Another 400 pixels up would put the bottom at 442. The view stops at 256 and keeps its size
    // instead of being squeezed against the edge.
    EXPECT_EQ(editor.textureView.viewBottom, 256 * F);
    EXPECT_EQ(editor.textureView.viewRight - editor.textureView.viewLeft, 128 * F);
}

}  // namespace
}  // namespace gv
