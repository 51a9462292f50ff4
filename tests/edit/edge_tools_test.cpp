#include <gtest/gtest.h>

#include "edit/edge_pick.h"
#include "edit/edge_split.h"
#include "edit/edge_turn.h"
#include "edit/flatten_faces.h"
#include "edit/hard_edge.h"
#include "edit/weld_tool.h"
#include "edit/face_stream_listing.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::FaceSts;
using test::FaceVertices;
using test::RecordingMessages;
using V = std::vector<uint32_t>;

// A square of 64 units split along 0-2 into (0, 1, 2) and (0, 2, 3), facing
// +z; texture points map x to s and y, upward, to t running down the texture.
std::unique_ptr<ObjectRecord> Square() {
    auto object = test::EmptyObject();
    const int corners[4][2] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    for (auto& c : corners) test::AddVertex(*object, c[0] * FIXED_ONE, c[1] * FIXED_ONE, 0);
    auto st = [&](int v) { return std::array<int32_t, 2>{corners[v][0] * 64, (64 - corners[v][1]) * 64}; };
    auto tri = [&](int a, int b, int c) {
        test::AddTriangle(*object, a, b, c, 0x1234, {st(a)[0], st(a)[1], st(b)[0], st(b)[1], st(c)[0], st(c)[1]});
    };
    tri(0, 1, 2);
    tri(0, 2, 3);
    RecordingMessages quiet;
    countFaces(*object, quiet);
    return object;
}

// Screen positions for the square's vertices as seen from +z (y grows downward).
struct Screen {
    std::vector<RenderVertex> records;
    std::unique_ptr<ViewFrame> frame = std::make_unique<ViewFrame>();
    explicit Screen(const ObjectRecord& object) {
        records.resize(object.vertexCount);
        for (uint32_t i = 0; i < object.vertexCount; ++i) {
            records[i].sx = int16_t(100 + object.vertices[i].x / FIXED_ONE);
            records[i].sy = int16_t(100 - object.vertices[i].y / FIXED_ONE);
            records[i].clipCode = CLIP_INSIDE;
            frame->projectedVertices[i] = &records[i];
        }
        frame->projectedCount = object.vertexCount;
    }
};

TEST(EdgeTools, PickEdgeFindsTheNearestFrontEdge) {
    auto object = Square();
    Screen screen(*object);
    RecordingMessages messages;
    // Halfway along the diagonal 0-2, a pixel off it.
    EdgePick pick = PickEdge(*object, *screen.frame, 133, 68, messages);
    EXPECT_EQ(pick.a, 0);
    EXPECT_EQ(pick.b, 2);
    pick = PickEdge(*object, *screen.frame, 164 + 3, 100 - 32, messages);  // right edge 1-2, 3 px out
    EXPECT_EQ(V({uint32_t(pick.a), uint32_t(pick.b)}), V({1, 2}));
    EXPECT_FALSE(PickEdge(*object, *screen.frame, 164 + 5, 100 - 32, messages).found());  // 5 px: too far
    // Past the end of every edge: the foot of the perpendicular misses.
    EXPECT_FALSE(PickEdge(*object, *screen.frame, 170, 30, messages).found());

    // Seen from behind (mirrored on the screen), nothing is picked.
    for (auto& r : screen.records) r.sx = int16_t(200 - r.sx);
    EXPECT_FALSE(PickEdge(*object, *screen.frame, 133 - 66, 68, messages).found());
}

TEST(EdgeTools, WeldToolTakesTwoDifferentPicks) {
    auto object = Square();
    RecordingMessages messages;
    ToolPicks tool;
    WeldToolStep(*object, tool, 2, messages);
    WeldToolStep(*object, tool, 2, messages);  // the same vertex: nothing, and a new pair starts
    EXPECT_EQ(tool.step, 0);
    EXPECT_EQ(object->vertexCount, 4u);
    WeldToolStep(*object, tool, 0, messages);  // a miss
    WeldToolStep(*object, tool, 4, messages);
    WeldToolStep(*object, tool, 3, messages);  // vertex 3 into vertex 2
    EXPECT_EQ(object->vertexCount, 3u);
    EXPECT_EQ(FaceVertices(*object), (std::vector<V>{{0, 1, 2}}));  // (0, 2, 2) was invalid
    EXPECT_EQ(messages.shown, std::vector<std::string>{"1 faces deleted."});
}

TEST(EdgeTools, BreakEdgeSplitsBothTrianglesAtTheMidpoint) {
    auto object = Square();
    RecordingMessages messages;
    ASSERT_TRUE(BreakEdge(*object, {0, 2}, messages));
    ASSERT_EQ(object->vertexCount, 5u);
    EXPECT_EQ(object->vertices[4], (Vertex{32 * FIXED_ONE, 32 * FIXED_ONE, 0, 0, 0, 0}));
    EXPECT_EQ(object->vertexSelected[4], 1);
    EXPECT_EQ(FaceVertices(*object), (std::vector<V>{{4, 1, 2}, {4, 2, 3}, {0, 1, 4}, {0, 4, 3}}));
    const auto sts = FaceSts(*object);
    const test::St mid{2048, 2048};
    EXPECT_EQ(sts[0][0], mid);
    EXPECT_EQ(sts[1][0], mid);
    EXPECT_EQ(sts[2][2], mid);
    EXPECT_EQ(sts[3][1], mid);
    EXPECT_EQ(object->stats.triangleCount, 4);
}

TEST(EdgeTools, TurnEdgeBetweenOppositeCornersOrRefuses) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 4; ++i) test::AddVertex(*object, i, 0, 0);
    const uint32_t a = 0, b = 1, p = 2, q = 3;
    test::AddTriangle(*object, a, b, p, 7, {10, 10, 20, 20, 30, 30});
    test::AddTriangle(*object, b, a, q, 8, {40, 40, 50, 50, 60, 60});
    RecordingMessages messages;
    TurnEdge(*object, a, b, messages);
    EXPECT_EQ(FaceVertices(*object), (std::vector<V>{{p, q, b}, {q, p, a}}));
    const auto sts = FaceSts(*object);
    EXPECT_EQ(sts[0], (std::vector<test::St>{{30, 30}, {60, 60}, {30, 30}}));  // b: (20 + 40) / 2
    EXPECT_EQ(sts[1], (std::vector<test::St>{{60, 60}, {30, 30}, {30, 30}}));  // a: (10 + 50) / 2
    EXPECT_EQ(test::Materials(*object), (V{7, 8}));

    auto same = test::EmptyObject();
    for (int i = 0; i < 4; ++i) test::AddVertex(*same, i, 0, 0);
    test::AddTriangle(*same, a, b, p);
    test::AddTriangle(*same, a, b, q);
    TurnEdge(*same, a, b, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Edge cannot be turned."});
    EXPECT_EQ(FaceVertices(*same), (std::vector<V>{{a, b, p}, {a, b, q}}));

    // One triangle on the edge has nothing to turn with; of three, the first two turn.
    auto lone = test::EmptyObject();
    for (int i = 0; i < 5; ++i) test::AddVertex(*lone, i, 0, 0);
    test::AddTriangle(*lone, a, b, p);
    TurnEdge(*lone, a, b, messages);
    EXPECT_EQ(FaceVertices(*lone), (std::vector<V>{{a, b, p}}));
    test::AddTriangle(*lone, b, a, q);
    test::AddTriangle(*lone, a, b, 4);
    TurnEdge(*lone, a, b, messages);
    EXPECT_EQ(FaceVertices(*lone), (std::vector<V>{{p, q, b}, {q, p, a}, {a, b, 4}}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(EdgeTools, HardEdgeGivesEachSideItsOwnVertices) {
    auto object = Square();
    object->relativeVertexCount = 1;
    object->relativeVertices[0] = {2, 0, 1, 2, 1, 2, 3};
    RecordingMessages messages;
    HardEdge(*object, 0, 2, messages);
    // Four copies made, then the two old ends, used by nobody, deleted.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"4 vertices created.", "2 vertices deleted."}));
    EXPECT_EQ(object->vertexCount, 6u);
    const auto faces = FaceVertices(*object);
    for (uint32_t v : faces[0])
        for (uint32_t w : faces[1])
            EXPECT_TRUE(v != w) << "the halves still share vertex " << v;
    // The relative vertex of old vertex 2 was copied for both of its copies.
    EXPECT_EQ(object->relativeVertexCount, 2);

    // Without room for both copies of that first entry nothing is split.
    auto full = Square();
    full->relativeVertexCount = MAX_RELATIVE_VERTICES - 1;
    for (RelativeVertex& r : full->relativeVertices) r.vertex = 3;  // off the edge
    full->relativeVertices[0] = {2, 0, 1, 2, 1, 2, 3};
    const auto before = std::make_unique<ObjectRecord>(*full);
    HardEdge(*full, 0, 2, messages);
    EXPECT_EQ(full->relativeVertexCount, MAX_RELATIVE_VERTICES - 1);
    EXPECT_EQ(full->vertexCount, before->vertexCount);
    EXPECT_TRUE(full->faces == before->faces);
}

// The square with (0, 2, 3) hidden and a visible copy of it after it: a walk
// along the stream meets the hidden one first.
std::unique_ptr<ObjectRecord> SquareWithHiddenTwin() {
    auto object = Square();
    const ConstFaceView second(&object->faces[11], TRIANGLE_LAYOUT);
    test::AddTriangle(*object, 0, 2, 3, second.material(),
                      {second.s(0), second.t(0), second.s(1), second.t(1), second.s(2), second.t(2)});
    object->faceHidden[1] = 1;
    RecordingMessages quiet;
    countFaces(*object, quiet);
    return object;
}

std::vector<uint32_t> HiddenTwin(const ObjectRecord& object) {
    return {object.faces.begin() + 11, object.faces.begin() + 22};
}

TEST(EdgeTools, EdgeToolsLeaveHiddenTrianglesAlone) {
    RecordingMessages messages;
    auto turned = SquareWithHiddenTwin();
    const std::vector<uint32_t> twin = HiddenTwin(*turned);
    TurnEdge(*turned, 0, 2, messages);
    EXPECT_EQ(FaceVertices(*turned), (std::vector<V>{{1, 3, 0}, {0, 2, 3}, {3, 1, 2}}));  // now along 1-3
    EXPECT_EQ(HiddenTwin(*turned), twin);

    auto broken = SquareWithHiddenTwin();
    ASSERT_TRUE(BreakEdge(*broken, {0, 2}, messages));
    EXPECT_EQ(broken->stats.triangleCount, 5);
    EXPECT_EQ(HiddenTwin(*broken), twin);

    auto hard = SquareWithHiddenTwin();
    HardEdge(*hard, 0, 2, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"4 vertices created."});
    EXPECT_EQ(HiddenTwin(*hard), twin);  // its old vertices 0 and 2 are still in use

    // An edge that only a hidden triangle has cannot be picked.
    auto square = Square();
    square->faceHidden[1] = 1;
    Screen screen(*square);
    EXPECT_FALSE(PickEdge(*square, *screen.frame, 100 - 2, 68, messages).found());
    square->faceHidden[1] = 0;
    EXPECT_TRUE(PickEdge(*square, *screen.frame, 100 - 2, 68, messages).found());
}

TEST(EdgeTools, HardAndBreakEdgeAtTheCapacitiesChangeNothing) {
    struct Case {
        const char* name;
        uint32_t vertices;  // the square's four and unused ones after them
        int faces;          // the square's two and sprites after them
        bool hard;
        const char* message;
    };
    const Case cases[] = {
        {"hard edge, 4 vertices short of room", MAX_VERTICES - 3, 2, true, "Too many vertices (limit 8000)."},
        {"break edge, vertices full", MAX_VERTICES, 2, false, "Too many vertices (limit 8000)."},
        {"break edge, one face short of room", 4, MAX_FACES - 1, false, "Too many faces (limit 8000)."},
    };
    for (const Case& c : cases) {
        auto object = Square();
        while (object->vertexCount < c.vertices) test::AddVertex(*object, 0, 0, 0);
        for (int f = 2; f < c.faces; ++f) test::AddSprite(*object, 0, 0, FIXED_ONE, {0, 0, 0, 0});
        RecordingMessages messages;
        countFaces(*object, messages);
        const auto before = std::make_unique<ObjectRecord>(*object);
        if (c.hard) HardEdge(*object, 0, 2, messages);
        else EXPECT_FALSE(BreakEdge(*object, {0, 2}, messages)) << c.name;
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(object->vertexCount, before->vertexCount) << c.name;
        EXPECT_TRUE(object->faces == before->faces) << c.name;
        EXPECT_TRUE(object->vertexSelected == before->vertexSelected) << c.name;
    }
    // With exactly the room they need, both go through.
    auto object = Square();
    while (object->vertexCount < MAX_VERTICES - 4) test::AddVertex(*object, 0, 0, 0);
    RecordingMessages messages;
    HardEdge(*object, 0, 2, messages);
    EXPECT_EQ(messages.shown.front(), "4 vertices created.");
    auto full = Square();
    for (int f = 2; f < MAX_FACES - 2; ++f) test::AddSprite(*full, 0, 0, FIXED_ONE, {0, 0, 0, 0});
    countFaces(*full, messages);
    EXPECT_TRUE(BreakEdge(*full, {0, 2}, messages));
    EXPECT_EQ(full->stats.faceCount, MAX_FACES);
}

TEST(EdgeTools, UnfoldCornerMakesASimilarTextureTriangle) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddVertex(*object, 10 * FIXED_ONE, 0, 0);
    test::AddVertex(*object, 0, 10 * FIXED_ONE, 0);
    test::AddTriangle(*object, 0, 1, 2, 0, {0, 0, 64, 0, 999, 999});
    FaceView face(&object->faces[0], TRIANGLE_LAYOUT);
    UnfoldCorner(*object, face, 0, 1, 2, false);
    EXPECT_EQ((test::St{face.s(2), face.t(2)}), (test::St{0, -64}));
    UnfoldCorner(*object, face, 0, 1, 2, true);
    EXPECT_EQ((test::St{face.s(2), face.t(2)}), (test::St{0, 64}));

    object->vertices[1] = object->vertices[0];  // no edge to unfold across
    UnfoldCorner(*object, face, 0, 1, 2, false);
    EXPECT_EQ((test::St{face.s(2), face.t(2)}), (test::St{0, 64}));
}

TEST(EdgeTools, FlattenUnfoldsTheNeighbourAcrossThePickedEdge) {
    auto object = Square();
    RecordingMessages messages;
    // Scramble the second triangle's mapping, then click on the diagonal of the first.
    FaceView second(&object->faces[11], TRIANGLE_LAYOUT);
    second.s(1) = 5000;
    second.t(1) = 100;
    const auto scrambled = FaceSts(*object)[1];
    const auto pristine = std::make_unique<ObjectRecord>(*object);
    // On the diagonal with the first triangle hidden, or just over 5 texture
    // units off it: no edge is picked and the second stays as it is.
    object->faceHidden[0] = 1;
    FlattenAtEdge(*object, 32.5f, 31.5f, messages);
    EXPECT_EQ(FaceSts(*object)[1], scrambled);
    *object = *pristine;
    FlattenAtEdge(*object, 28.45f, 28.45f, messages);
    EXPECT_EQ(FaceSts(*object)[1], scrambled);
    EXPECT_EQ(object->faceSelected[1], 0);
    FlattenAtEdge(*object, 32.5f, 31.5f, messages);
    EXPECT_TRUE(messages.Silent());
    // Vertex 3 lands on (0, 0) but for the float truncation of -4095.99...
    EXPECT_EQ(FaceSts(*object)[1], (std::vector<test::St>{{0, 4096}, {4096, 0}, {0, 1}}));
    EXPECT_EQ(object->faceSelected[1], 1);
    EXPECT_EQ(object->stSelected[3] + object->stSelected[4] + object->stSelected[5], 3);
    EXPECT_EQ(object->faceSelected[0], 0);

    // Already flat across that edge: nothing changes.
    object->faceSelected[1] = 0;
    FlattenAtEdge(*object, 32.5f, 31.5f, messages);
    EXPECT_EQ(object->faceSelected[1], 0);

    // A picked triangle mapped mirror-wise.
    FaceView first(&object->faces[0], TRIANGLE_LAYOUT);
    std::swap(first.s(1), first.s(2));
    std::swap(first.t(1), first.t(2));
    FlattenAtEdge(*object, 32.5f, 31.5f, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"That face is flipped!"});
}

}  // namespace
}  // namespace gv
