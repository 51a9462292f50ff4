/*
 * Drives the face creation commands through simulated clicks and compares the resulting face
 * records word by word. Each test calls Start to place three vertices and run a command, then
 * picks vertices and reads back the face counts, the selection flags, the pending step or the face
 * stream itself. Texture coordinates in the expected records count 64 units to a texel, so 640 is
 * texel 10 and 3200 is texel 50.
 */
#include "app/command_ids.h"
#include "app/tools/tool_fixture.h"

namespace gv {
namespace {

class CreateTool : public test::ToolTest {
protected:
    // Three separate vertices on screen, and the Create tool of the command.
    void Start(int command) {
        a = Vertex(-100, 0);
        b = Vertex(0, 100);
        c = Vertex(100, 0);
        // A distinctive value, looked for in the second word of each new record to show that the
        // face took the paint color.
        editor.paintColor = 37;
        Draw();
        RunCommand(shell, command);
    }
    uint32_t a = 0, b = 0, c = 0;
};

TEST_F(CreateTool, ThreePicksMakeATriangleInPickOrder) {
    Start(CMD_CREATE_FACE);
    ClickVertex(c);
    ClickVertex(a);
    EXPECT_EQ(editor.toolStep, 2);
    EXPECT_EQ(object.vertexSelected[c] + object.vertexSelected[a], 2);
    EXPECT_EQ(object.stats.faceCount, 0);
    ClickVertex(b);

    ASSERT_EQ(object.stats.faceCount, 1);
    EXPECT_EQ(object.stats.triangleCount, 1);
    // FACE_END straight after the eleven words of the triangle shows that nothing else was
    // written. The corners stand as c, a, b because that was the click order, not the order of
    // creation.
    const uint32_t expected[] = {FACE_TRIANGLE, 37, c, a, b, 640, 640, 640, 3200, 3200, 640, FACE_END};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), object.faces.begin()));
    EXPECT_EQ(editor.toolStep, 0);
    EXPECT_EQ(object.vertexSelected[a] + object.vertexSelected[b] + object.vertexSelected[c], 0);
}

TEST_F(CreateTool, RepeatedPicksMakeNoFaceAndShowWhatWasPicked) {
    Start(CMD_CREATE_FACE);
    ClickVertex(a);
    ClickVertex(a);
    ClickVertex(b);
    EXPECT_EQ(object.stats.faceCount, 0);
    // The repeat counted as a pick and the round ended at the third click; had it been ignored,
    // two picks would still be pending. A failed round keeps its vertices selected, so the flags
    // are cleared by hand before the next one.
    EXPECT_EQ(editor.toolStep, 0);
    EXPECT_EQ(object.vertexSelected[a] + object.vertexSelected[b], 2);

    // A third pick that repeats the first makes no zero-area triangle either.
    object.vertexSelected.fill(0);
    ClickVertex(a);
    ClickVertex(c);
    ClickVertex(a);
    EXPECT_EQ(object.stats.faceCount, 0);
    EXPECT_EQ(object.vertexSelected[a] + object.vertexSelected[c], 2);

    // Nor one whose last two picks are one vertex.
    object.vertexSelected.fill(0);
    ClickVertex(b);
    ClickVertex(c);
    ClickVertex(c);
    EXPECT_EQ(object.stats.faceCount, 0);
    EXPECT_EQ(object.vertexSelected[b] + object.vertexSelected[c], 2);
}

TEST_F(CreateTool, LinesNeedTwoDifferentVertices) {
    Start(CMD_CREATE_LINE);
    ClickVertex(b);
    ClickVertex(b);
    EXPECT_EQ(object.stats.faceCount, 0);
    EXPECT_EQ(object.vertexSelected[b], 0);
    // The failed pair has ended its round, so these two clicks form a fresh pair.
    ClickVertex(b);
    ClickVertex(a);
    ASSERT_EQ(object.stats.lineCount, 1);
    const uint32_t expected[] = {FACE_LINE, 37, 0x50000, 0x50000, b, a, 640, 640, 3200, 1280, FACE_END};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), object.faces.begin()));
    EXPECT_EQ(object.vertexSelected[a] + object.vertexSelected[b], 0);
}

TEST_F(CreateTool, EachPickMakesASprite) {
    Start(CMD_CREATE_SPRITE);
    ClickVertex(a);
    ClickVertex(a);
    EXPECT_EQ(object.stats.spriteCount, 2);
    EXPECT_EQ(editor.toolStep, 0);
    // A sprite record is eight words long, so the ninth word is the start of the second sprite.
    const uint32_t expected[] = {FACE_SPRITE, 37, 0xA0000, a, 640, 640, 1920, 1920, FACE_SPRITE};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), object.faces.begin()));
}

TEST_F(CreateTool, OnlyAPlainReleasePicks) {
    Start(CMD_CREATE_SPRITE);
    const auto at = ScreenOf(a);
    Click(at, BUTTON_SHIFT);  // released with Shift still down
    Turn(MAIN_WINDOW, at.x, at.y, BUTTON_LEFT);
    Turn(MAIN_WINDOW, at.x, at.y, BUTTON_LEFT | BUTTON_RIGHT);
    Turn(MAIN_WINDOW, at.x, at.y, BUTTON_RIGHT);  // left up, right still down
    EXPECT_EQ(object.stats.faceCount, 0);
    Click({at.x + 4, at.y - 4});  // within the picking distance
    EXPECT_EQ(object.stats.faceCount, 1);
    // The click at (4, -4) was about 5.7 pixels off and still picked, while 5 pixels along one
    // axis is too far: the reach is measured per axis, not as a circle.
    Click({at.x + 5, at.y});
    EXPECT_EQ(object.stats.faceCount, 1);
}

TEST_F(CreateTool, AFullFaceTableTakesNoMore) {
    Start(CMD_CREATE_SPRITE);
    size_t end = 0;
    const uint32_t sprite[] = {FACE_SPRITE, 0, FIXED_ONE, a, 0, 0, 0, 0};
    // Fills the table until a record is refused, so the click below finds no room.
    while (AppendFaceRecord(object, end, sprite)) {}
    ClickVertex(a);
    EXPECT_EQ(object.stats.faceCount, MAX_FACES);
    ASSERT_EQ(fake.platform.messages.size(), 1u);
    EXPECT_EQ(fake.platform.messages[0].first, "Too many faces (limit 8000).");
}

TEST_F(CreateTool, ANewFaceIsShownAndNotSelected) {
    Start(CMD_CREATE_SPRITE);
    object.faceSelected[0] = object.faceHidden[0] = 1;  // left by a deleted face
    ClickVertex(a);
    ASSERT_EQ(object.stats.faceCount, 1);
    EXPECT_EQ(object.faceSelected[0], 0);
    EXPECT_EQ(object.faceHidden[0], 0);
}

}  // namespace
}  // namespace gv
