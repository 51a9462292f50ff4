/*
 * Runs the texture modes through simulated pointer and key turns and checks what they leave in the
 * face records, the selection flags, the texels and the views. The fixture supplies one triangle
 * with one selected texture point, and each test changes only what its case needs. At the usual
 * window size with the whole texture shown, a pixel is a texel and a texel is 64 texture units,
 * which is the basis of the expected numbers. Drags are measured from the previous turn, so the
 * pointer has to be put in place before a button goes down.
 */
#include "app/command_ids.h"
#include "app/tools/tool_fixture.h"
#include "app/virtual_keys.h"
#include "edit/face_stream_listing.h"

namespace gv {
namespace {

using St = test::St;

// The faces' first texture points as the texture tools leave them.
class TextureTool : public test::ToolTest {
protected:
    // A triangle facing the eye whose first texture point is selected.
    TextureTool() {
        Vertex(-50, -50);
        Vertex(50, -50);
        Vertex(0, 50);
        // Three s, t pairs, one for each corner. The first, at 8192 and 4096, is texel (128, 64).
        test::AddTriangle(object, 0, 1, 2, 0, {8192, 4096, 1000, 1000, 2000, 2000});
        countFaces(object, shell.messages);
        // The flags run three to a face in face order, so index 0 is the first corner of face 0.
        object.stSelected[0] = 1;
        Draw();
    }
    // Reads the face stream anew on each call, so it reflects whatever the last turn wrote.
    St FirstSt() const { return test::FaceSts(object)[0][0]; }
    // A left drag in the texture window from one pixel to another, a turn each.
    void Drag(int x0, int y0, int x1, int y1, uint32_t modifiers = 0) {
        // The press does not move the pointer there beforehand: callers first bring it to the
        // start, or begin where the last drag ended. The modifiers stay down through the release.
        Turn(TEXTURE_WINDOW, x0, y0, BUTTON_LEFT | modifiers);
        Turn(TEXTURE_WINDOW, x1, y1, BUTTON_LEFT | modifiers);
        Turn(TEXTURE_WINDOW, x1, y1, modifiers);
    }
    void DoubleClickInTexture(int x, int y) {
        OnDoubleClick(input, TEXTURE_WINDOW, x, y, DBLCLK_LEFT);
        RunTurn(shell);
    }
    // Texels are stored row by row, 256 to a row.
    uint8_t Texel(int x, int y) const { return editor.texture.texels[size_t(y) * 256 + size_t(x)]; }
};

TEST_F(TextureTool, MoveTextureMovesSelectedVerticesAlongTheHeldAxis) {
    const struct {
        std::vector<int> keys;
        Vec3Fix moved;
    } cases[] = {
        {{'X'}, {3 * FIXED_ONE, 0, 0}},
        {{'Y'}, {0, 3 * FIXED_ONE, 0}},
        {{'Z'}, {0, 0, 3 * FIXED_ONE}},
        {{'Y', 'X'}, {3 * FIXED_ONE, 0, 0}},  // X before Y
        {{}, {0, 0, 0}},
    };
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    object.vertexSelected[1] = 1;
    for (const auto& c : cases) {
        // Moves add up from case to case, so each case measures from its own start. The type needs
        // its namespace here because the fixture's function Vertex hides the name.
        const gv::Vertex start = object.vertices[1], other = object.vertices[0];
        OnKeyDown(input, VK_SHIFT);
        for (int key : c.keys) OnKeyDown(input, key);
        Turn(MAIN_WINDOW, 100, 100, 0);
        Turn(MAIN_WINDOW, 100, 100, BUTTON_LEFT | BUTTON_SHIFT);
        Turn(MAIN_WINDOW, 103, 140, BUTTON_LEFT | BUTTON_SHIFT);  // the vertical movement counts for nothing
        Turn(MAIN_WINDOW, 103, 140, 0);
        // Three pixels across move the vertex by three units on whichever axis is held.
        EXPECT_EQ(object.vertices[1].x - start.x, c.moved.x);
        EXPECT_EQ(object.vertices[1].y - start.y, c.moved.y);
        EXPECT_EQ(object.vertices[1].z - start.z, c.moved.z);
        EXPECT_EQ(object.vertices[0].x, other.x);
        // A key left down would decide the next case too: X would win over Y there.
        for (int key : c.keys) OnKeyUp(input, key);
        OnKeyUp(input, VK_SHIFT);
    }
}

TEST_F(TextureTool, MoveTextureRightDragsASelectionRectangleInsteadOfTheCamera) {
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    const auto v = ScreenOf(2);
    Turn(MAIN_WINDOW, v.x - 10, v.y - 10, BUTTON_RIGHT);
    Turn(MAIN_WINDOW, v.x + 10, v.y + 10, BUTTON_RIGHT);
    // The rectangle exists only during the drag; the release applies it and then removes it.
    EXPECT_EQ(editor.selectionRect.kind, RECT_VIEW);
    Turn(MAIN_WINDOW, v.x + 10, v.y + 10, 0);
    EXPECT_EQ(editor.camera.cameraYaw, 0.0f);
    EXPECT_EQ(editor.selectionRect.kind, RECT_NONE);
    EXPECT_EQ(object.vertexSelected[2], 1);
    EXPECT_EQ(object.vertexSelected[0], 0);
    EXPECT_EQ(object.stSelected[2], 1);  // the vertex's texture point
    EXPECT_EQ(object.stSelected[0], 0);
}

TEST_F(TextureTool, LeftAndRightDragsTurnTheObjectAndTheLight) {
    // A pixel turns by 0.01, so 10 across and -3 down give 0.1 and -0.03. The light turns the
    // opposite way, with both signs reversed.
    const struct {
        int command;
        uint32_t button;
        float dx, dy;
    } cases[] = {
        {CMD_MODE_FLATTEN, BUTTON_LEFT, 0.1f, -0.03f},
        {CMD_MODE_ZOOM_TEXTURE, BUTTON_RIGHT, -0.1f, 0.03f},
    };
    for (const auto& c : cases) {
        // Puts the object and light angles back to their start as well, since they are part of the
        // camera.
        editor.camera = Camera{};
        RunCommand(shell, c.command);
        Turn(MAIN_WINDOW, 50, 50, 0);
        Turn(MAIN_WINDOW, 50, 50, c.button);
        Turn(MAIN_WINDOW, 60, 47, c.button);
        Turn(MAIN_WINDOW, 60, 47, 0);
        const float* angles = c.command == CMD_MODE_FLATTEN ? editor.camera.objectAngles : editor.camera.lightAngles;
        EXPECT_FLOAT_EQ(angles[0], c.dx) << c.command;
        EXPECT_FLOAT_EQ(angles[1], c.dy) << c.command;
        EXPECT_EQ(editor.camera.cameraYaw, 0.0f);
    }
}

TEST_F(TextureTool, SelectClicksFacesInBothWindowsAndADoubleClickOpensTheirProperties) {
    int dialogs = 0;
    // Counts the calls in place of the real command, so no dialog has to be answered.
    SetCommand(shell, CMD_FACE_PROPERTIES, [&](Shell&, int) { ++dialogs; });
    // Clears the point the fixture selected, so that all three flags below come from the click.
    object.stSelected[0] = 0;
    Click({160, 135});
    EXPECT_EQ(object.faceSelected[0], 1);
    EXPECT_EQ(object.stSelected[0] + object.stSelected[1] + object.stSelected[2], 3);
    OnDoubleClick(input, MAIN_WINDOW, 160, 135, DBLCLK_LEFT);
    RunTurn(shell);
    EXPECT_EQ(dialogs, 1);

    // Ctrl-clicking inside the face's texture shape deselects it.
    EnterTextureWindow();
    // The face's shape here is a thin sliver: at 60 across it reaches from about 35 to 41 down, so
    // 40 is inside. The press alone is enough in this window.
    Turn(TEXTURE_WINDOW, 60, 40, BUTTON_LEFT | BUTTON_CTRL);
    EXPECT_EQ(object.faceSelected[0], 0);
    EXPECT_EQ(object.stSelected[0], 0);
}

TEST_F(TextureTool, MoveTextureDragsTheSelectedPoints) {
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    EnterTextureWindow(50, 50);
    Drag(50, 50, 60, 45);
    // Ten pixels right add 10 * 64 units, and five pixels up take away 5 * 64.
    EXPECT_EQ(FirstSt(), (St{8192 + 640, 4096 - 320}));
    // The second corner is not selected and must stay where it was.
    EXPECT_EQ(test::FaceSts(object)[0][1], (St{1000, 1000}));
}

// The drop test draws a copy of the object: the texture tools wait until it closes.
TEST_F(TextureTool, MoveTextureWaitsWhileTheDropTestIsOpen) {
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    RunCommand(shell, CMD_DROP_TEST);
    EnterTextureWindow(50, 50);
    Drag(50, 50, 60, 45);
    EXPECT_EQ(FirstSt(), (St{8192, 4096}));
    EXPECT_TRUE(fake.platform.Act(0, {1004}));  // Close
    EnterTextureWindow(50, 50);
    Drag(50, 50, 60, 45);
    // The same drag that did nothing above now moves the point, so it was the open drop test that
    // held it back.
    EXPECT_EQ(FirstSt(), (St{8192 + 640, 4096 - 320}));
}

TEST_F(TextureTool, MoveTextureFollowsThePointerInATallWindow) {
    OnResize(shell, TEXTURE_WINDOW, 256, 512);  // two pixels per texel down, one across
    Draw();
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    EnterTextureWindow(50, 100);
    Drag(50, 100, 60, 120);
    // Twenty pixels down are only ten texels in this window, so both coordinates grow by the same
    // 640.
    EXPECT_EQ(FirstSt(), (St{8192 + 640, 4096 + 640}));
    // And paints the texel under the pointer.
    editor.paintColor = 7;
    RunCommand(shell, CMD_MODE_PAINT);
    Turn(TEXTURE_WINDOW, 10, 40, BUTTON_LEFT);
    EXPECT_EQ(Texel(10, 20), 7);
    // Row 40 is where the paint would land if the pixel were taken for the texel without regard to
    // the window's height.
    EXPECT_EQ(Texel(10, 40), 0);
}

TEST_F(TextureTool, FlattenActsOncePerPress) {
    // Mapped mirror-wise: each flatten on it says so.
    FaceView face(&object.faces[0], TRIANGLE_LAYOUT);
    // Exchanging the texture points of two corners reverses their order around the face, which
    // makes the mapping a mirror image.
    std::swap(face.s(1), face.s(2));
    std::swap(face.t(1), face.t(2));
    RunCommand(shell, CMD_MODE_FLATTEN);
    EnterTextureWindow(23, 23);
    Turn(TEXTURE_WINDOW, 23, 23, BUTTON_LEFT);
    Turn(TEXTURE_WINDOW, 24, 24, BUTTON_LEFT);
    Turn(TEXTURE_WINDOW, 24, 24, BUTTON_LEFT);
    // Three turns with the button down, one of them a move, give a single message: only the press
    // acts.
    ASSERT_EQ(fake.platform.messages.size(), 1u);
    EXPECT_EQ(fake.platform.messages[0].first, "That face is flipped!");
}

TEST_F(TextureTool, ZoomScalesAboutTheAnchorADoubleClickPlaced) {
    RunCommand(shell, CMD_MODE_ZOOM_TEXTURE);
    EnterTextureWindow();
    DoubleClickInTexture(64, 32);
    // Pixel (64, 32) at 64 units a texel is (4096, 2048).
    EXPECT_EQ(editor.zoomAnchor.x, 4096);
    EXPECT_EQ(editor.zoomAnchor.y, 2048);
    EXPECT_TRUE(editor.zoomAnchor.shown);
    EXPECT_EQ(FirstSt(), (St{8192, 4096}));  // the double-click scaled nothing

    // From (8192, 4096) to (12288, 5120): twice as far from the anchor in s,
    // 1.5 times in t.
    Turn(TEXTURE_WINDOW, 128, 64, 0);
    Drag(128, 64, 192, 80);
    // The pointer goes from 64 to 128 pixels from the anchor across and from 32 to 48 down. So s
    // becomes 4096 + 4096 * 2 and t becomes 2048 + 2048 * 1.5.
    EXPECT_EQ(FirstSt(), (St{12288, 5120}));
    // With Shift the s factor serves both.
    Drag(192, 80, 128, 64, BUTTON_SHIFT);
    // The s factor is 64 / 128, so t becomes 2048 + 3072 / 2 = 3584.
    EXPECT_EQ(FirstSt(), (St{8192, 3584}));  // not 4096, as the t factor 2/3 would give
}

TEST_F(TextureTool, RotateTurnsWithThePointerAboutTheAnchor) {
    RunCommand(shell, CMD_MODE_ROTATE_TEXTURE);
    EnterTextureWindow();
    DoubleClickInTexture(64, 64);
    Turn(TEXTURE_WINDOW, 128, 64, 0);
    Drag(128, 64, 64, 128);  // a quarter turn about (4096, 4096)
    // The point lay 4096 units to the right of the anchor, and after the quarter turn it lies as
    // far below it, as the pointer does.
    EXPECT_EQ(FirstSt(), (St{4096, 8192}));
}

TEST_F(TextureTool, PaintJoinsThePreviousPointWhileTheButtonStaysDown) {
    editor.paintColor = 9;
    RunCommand(shell, CMD_MODE_PAINT);
    EnterTextureWindow(10, 20);
    Turn(TEXTURE_WINDOW, 10, 20, BUTTON_LEFT);
    EXPECT_EQ(Texel(10, 20), 9);
    EXPECT_EQ(Texel(11, 20), 0);
    Turn(TEXTURE_WINDOW, 16, 20, BUTTON_LEFT);
    // The pointer jumped six pixels in one turn, and the texels it skipped are painted too.
    for (int x = 10; x < 16; ++x) EXPECT_EQ(Texel(x, 20), 9) << x;
    Turn(TEXTURE_WINDOW, 40, 40, 0);
    Turn(TEXTURE_WINDOW, 40, 40, BUTTON_LEFT);  // a new stroke starts with one pixel
    EXPECT_EQ(Texel(30, 30), 0);
    EXPECT_EQ(Texel(40, 40), 9);
}

TEST_F(TextureTool, PaintInTheViewHitsTheTexelUnderThePointer) {
    // Every corner of the face maps to texel (100, 50).
    object.faces = {};
    // At 64 units a texel, 6400 is 100 and 3200 is 50. With all corners equal, a hit anywhere on
    // the face gives this texel.
    test::AddTriangle(object, 0, 1, 2, 0, {6400, 3200, 6400, 3200, 6400, 3200});
    countFaces(object, shell.messages);
    editor.paintColor = 5;
    RunCommand(shell, CMD_MODE_PAINT);
    // Pressed off the face and dragged onto it: the stroke starts where it
    // first hits, not at a point left from an earlier stroke.
    Turn(MAIN_WINDOW, 5, 5, BUTTON_LEFT);
    Turn(MAIN_WINDOW, 160, 135, BUTTON_LEFT);
    EXPECT_EQ(Texel(100, 50), 5);
    // Texel (50, 25) is halfway between (0, 0) and (100, 50), where a line drawn from a zero
    // starting point would pass.
    EXPECT_EQ(Texel(50, 25), 0);
}

TEST_F(TextureTool, AShadowCornerFollowsOnlyWhileThePointerIsNearIt) {
    RunCommand(shell, CMD_MODE_SHADOW);
    EnterTextureWindow(21, 53);
    Turn(TEXTURE_WINDOW, 21, 53, BUTTON_LEFT);  // 2.5 texels from (18.5, 50.5)
    // Corners are stored as fractions of the texture's size, hence the factor 256 in the checks.
    const auto& corners = object.shadow.shadowSt;
    EXPECT_FLOAT_EQ(corners[2].s * 256, 21);
    EXPECT_FLOAT_EQ(corners[2].t * 256, 53);
    EXPECT_FLOAT_EQ(corners[1].s * 256, 18.5f);
    Turn(TEXTURE_WINDOW, 24, 56, BUTTON_LEFT);
    // The distance counts from where the corner is now: from 21 to 24 is 3 texels, though the
    // corner began at 18.5.
    EXPECT_FLOAT_EQ(corners[2].s * 256, 24);
    Turn(TEXTURE_WINDOW, 30, 56, BUTTON_LEFT);  // 6 texels away: lost
    EXPECT_FLOAT_EQ(corners[2].s * 256, 24);
}

TEST_F(TextureTool, ArrowsActOnTheWindowTheMouseWasLastIn) {
    // Zoomed in, so that the view has room to move left.
    editor.textureView = {64 * FIXED_ONE, 64 * FIXED_ONE, 192 * FIXED_ONE, 192 * FIXED_ONE};
    EnterTextureWindow();
    OnKeyDown(input, VK_LEFT);
    RunTurn(shell);
    OnKeyUp(input, VK_LEFT);
    EXPECT_LT(editor.textureView.viewLeft, 64 * FIXED_ONE);
    EXPECT_EQ(editor.camera.cameraYaw, 0.0f);
}

TEST_F(TextureTool, ARectangleTakesWhatLiesOnItsEdges) {
    // Corners of the band relative to the point, and whether it is taken.
    const struct {
        // Offsets in pixels from the point. An edge at offset 0 takes the point and one that stops
        // a pixel short does not, whichever corner the drag starts from.
        int x0, y0, x1, y1;
        bool taken;
    } cases[] = {
        {-10, -10, 0, 0, true},   {-10, -10, -1, 10, false}, {-10, -10, 10, -1, false},
        {0, 0, 10, 10, true},     {1, -10, 10, 10, false},   {-10, 1, 10, 10, false},
        {10, 10, 0, 0, true},     {10, 10, 1, -10, false},   // dragged backwards
    };
    RunCommand(shell, CMD_MODE_MOVE_TEXTURE);
    const auto v = ScreenOf(2);
    // The fixture's 8192 and 4096, divided by 64 units a texel.
    const Pixel st{128, 64};  // the first texture point in the texture window
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
        // Vertices in the view and points in the texture window have to obey the same edge rule,
        // so both go through the same table.
        for (const auto& [window, at] : {std::pair{MAIN_WINDOW, v}, std::pair{TEXTURE_WINDOW, st}}) {
            // A point taken in one case would otherwise still be marked in the next.
            object.vertexSelected.fill(0);
            object.stSelected.fill(0);
            Turn(window, at.x + c.x0, at.y + c.y0, 0);
            Turn(window, at.x + c.x0, at.y + c.y0, BUTTON_RIGHT);
            Turn(window, at.x + c.x1, at.y + c.y1, BUTTON_RIGHT);
            Turn(window, at.x + c.x1, at.y + c.y1, 0);
            EXPECT_EQ(window == MAIN_WINDOW ? object.vertexSelected[2] : object.stSelected[0], c.taken) << window;
        }
    }
}

TEST_F(TextureTool, AShadowCornerIsWithinReachUnderFourTexelsEachWay) {
    // Pointers about the corner at (18.5, 50.5), and whether it follows.
    const struct {
        // On each axis 3.5 texels are within reach and 4.5 are not: 22 - 18.5 = 3.5 follows, 23 -
        // 18.5 = 4.5 does not.
        int x, y;
        bool follows;
    } cases[] = {
        {22, 53, true},  {23, 53, false}, {15, 48, true},  {14, 48, false},
        {20, 54, true},  {20, 55, false}, {17, 47, true},  {17, 46, false},
    };
    RunCommand(shell, CMD_MODE_SHADOW);
    auto& corner = object.shadow.shadowSt[2];
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A corner that followed has moved, so it is put back before each case.
        corner = {18.5f / 256, 50.5f / 256};
        EnterTextureWindow(c.x, c.y);
        Turn(TEXTURE_WINDOW, c.x, c.y, BUTTON_LEFT);
        EXPECT_FLOAT_EQ(corner.s * 256, c.follows ? float(c.x) : 18.5f);
        EXPECT_FLOAT_EQ(corner.t * 256, c.follows ? float(c.y) : 50.5f);
        Turn(TEXTURE_WINDOW, c.x, c.y, 0);
    }
}

TEST_F(TextureTool, OnlyTheFirstShadowCornerInReachFollows) {
    RunCommand(shell, CMD_MODE_SHADOW);
    auto& corners = object.shadow.shadowSt;
    // Both are equally near the pointer. Only the lower index follows, so corners that coincide
    // can be pulled apart.
    corners[3] = corners[2];  // two corners at (18.5, 50.5)
    EnterTextureWindow(20, 52);
    Turn(TEXTURE_WINDOW, 20, 52, BUTTON_LEFT);
    EXPECT_FLOAT_EQ(corners[2].s * 256, 20);
    EXPECT_FLOAT_EQ(corners[3].s * 256, 18.5f);
    EXPECT_FLOAT_EQ(corners[3].t * 256, 50.5f);
}

TEST_F(TextureTool, ASelectClickSelectsThePointsOfEverySelectedFace) {
    test::AddTriangle(object, 0, 1, 2);  // face 1, selected without its points
    countFaces(object, shell.messages);
    object.faceSelected[1] = 1;
    object.stSelected[0] = 0;
    Draw();
    Click({160, 135});
    EXPECT_EQ(object.faceSelected[0], 1);
    // Indices 3 to 5 are the points of face 1, which the click did not hit but which was already
    // selected.
    for (int k = 3; k < 6; ++k) EXPECT_EQ(object.stSelected[size_t(k)], 1) << k;
}

TEST_F(TextureTool, ZoomScalesNothingWhileThePointerIsInLineWithTheAnchor) {
    RunCommand(shell, CMD_MODE_ZOOM_TEXTURE);
    EnterTextureWindow();
    DoubleClickInTexture(64, 32);  // the anchor at (4096, 2048)
    // The first drag starts level with the anchor and the second straight above or below it, so
    // one of the two starting distances is zero and gives no factor. The other axis is not scaled
    // either, although its distance is usable.
    for (const auto& [from, to] : {std::pair{Pixel{100, 32}, Pixel{120, 40}}, std::pair{Pixel{64, 50}, Pixel{80, 60}}}) {
        Turn(TEXTURE_WINDOW, from.x, from.y, 0);
        Drag(from.x, from.y, to.x, to.y);
        EXPECT_EQ(FirstSt(), (St{8192, 4096})) << from.x << "," << from.y;
    }
}

TEST_F(TextureTool, CtrlArrowsNudgeThePointsOncePerPressAndOtherKeysMoveTheView) {
    editor.textureView = {64 * FIXED_ONE, 64 * FIXED_ONE, 192 * FIXED_ONE, 192 * FIXED_ONE};
    EnterTextureWindow();
    const St start = FirstSt();
    OnKeyDown(input, VK_CONTROL);
    OnKeyDown(input, VK_RIGHT);
    RunTurn(shell);
    RunTurn(shell);  // still held: the press is used up
    OnKeyUp(input, VK_RIGHT);
    OnKeyUp(input, VK_CONTROL);
    EXPECT_GT(FirstSt()[0], start[0]);
    const St once = FirstSt();
    // With Ctrl down the arrow belongs to the points, so the view must not scroll as well.
    EXPECT_EQ(editor.textureView.viewLeft, 64 * FIXED_ONE);

    // A second nudge needs the key to go up and down again; it has to be as long as the first.
    OnKeyDown(input, VK_CONTROL);
    OnKeyDown(input, VK_RIGHT);
    RunTurn(shell);
    OnKeyUp(input, VK_RIGHT);
    OnKeyUp(input, VK_CONTROL);
    EXPECT_EQ(FirstSt()[0] - once[0], once[0] - start[0]);

    // Without Ctrl the keypad minus zooms the view out.
    OnKeyDown(input, VK_SUBTRACT);
    RunTurn(shell);
    OnKeyUp(input, VK_SUBTRACT);
    EXPECT_LT(editor.textureView.viewLeft, 64 * FIXED_ONE);
    EXPECT_GT(editor.textureView.viewRight, 192 * FIXED_ONE);
    // The points still stand exactly two nudges from the start in s and none in t, so the zoom
    // changed only the view.
    EXPECT_EQ(FirstSt(), (St{once[0] + (once[0] - start[0]), once[1]}));
}

}  // namespace
}  // namespace gv
