#include "app/command_ids.h"
#include "app/tools/tool_fixture.h"

namespace gv {
namespace {

class ObjectTool : public test::ToolTest {
protected:
    // A triangle facing the eye and a vertex beside it.
    ObjectTool() {
        Vertex(-50, -50);
        Vertex(50, -50);
        Vertex(0, 50);
        Vertex(120, 0);
        test::AddTriangle(object, 0, 1, 2);
        countFaces(object, shell.messages);
        Draw();
    }
};

TEST_F(ObjectTool, WeldJoinsTheFirstPickIntoTheSecond) {
    RunCommand(shell, CMD_OBJECT_WELD);
    ClickVertex(3);
    ClickVertex(3);  // the same vertex twice welds nothing and stays selected
    EXPECT_EQ(object.vertexCount, 4u);
    EXPECT_EQ(object.vertexSelected[3], 1);
    EXPECT_EQ(editor.toolStep, 0);

    Draw();
    ClickVertex(1);
    EXPECT_EQ(editor.toolStep, 1);
    EXPECT_EQ(editor.toolPicks[0], 1);
    ClickVertex(2);
    // Vertex 1 is gone, the triangle it made degenerate with it.
    EXPECT_EQ(object.vertexCount, 3u);
    EXPECT_EQ(object.stats.faceCount, 0);
    EXPECT_EQ(object.vertices[1].x, 0);  // the old vertex 2
    EXPECT_EQ(object.vertexSelected[1], 0);
    EXPECT_EQ(editor.toolStep, 0);
}

TEST_F(ObjectTool, BreakEdgeSplitsTheEdgeUnderAReleaseAtItsMiddle) {
    RunCommand(shell, CMD_OBJECT_BREAK_EDGE);
    const auto p = ScreenOf(0), q = ScreenOf(1);
    const Pixel middle{(p.x + q.x) / 2, (p.y + q.y) / 2};
    Turn(MAIN_WINDOW, middle.x, middle.y, BUTTON_LEFT);
    EXPECT_EQ(object.vertexCount, 4u);  // nothing on the press
    Turn(MAIN_WINDOW, middle.x, middle.y, 0);
    ASSERT_EQ(object.vertexCount, 5u);
    EXPECT_EQ(object.vertices[4].x, 0);
    EXPECT_EQ(object.vertices[4].y, -50 * FIXED_ONE);
    EXPECT_EQ(object.vertexSelected[4], 1);
    EXPECT_EQ(object.stats.triangleCount, 2);

    Click({5, 5});  // far from any edge
    EXPECT_EQ(object.vertexCount, 5u);
}

TEST_F(ObjectTool, HardEdgeGivesTheEdgeItsOwnVertices) {
    RunCommand(shell, CMD_OBJECT_HARD_EDGE);
    const auto p = ScreenOf(1), q = ScreenOf(2);
    Click({(p.x + q.x) / 2, (p.y + q.y) / 2});
    // Both ends copied for the one triangle; then every unused vertex deleted,
    // the two originals and the one beside.
    ASSERT_EQ(fake.platform.messages.size(), 2u);
    EXPECT_EQ(fake.platform.messages[0].first, "2 vertices created.");
    EXPECT_EQ(fake.platform.messages[1].first, "3 vertices deleted.");
    EXPECT_EQ(object.vertexCount, 3u);
}

}  // namespace
}  // namespace gv
