/*
 * Checks RemoveVertex, which takes vertex v out of an object in one of two ways: target -1 deletes
 * it along with the faces using it, and another vertex as target welds it, moving its face corners
 * over. Both ways close the gap in the vertex table, so indices above v drop by one in the faces
 * and in the data kept per vertex. The weld test with texture points also follows those across,
 * and the rejection test looks for an object left as it was.
 */
#include "edit/vertex_remove.h"

#include <gtest/gtest.h>

#include "edit/face_stream_listing.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::FaceSts;
using test::FaceVertices;
using test::RecordingMessages;
using V = std::vector<std::vector<uint32_t>>;
using S = std::vector<std::vector<test::St>>;

// Welding vertex 2 into vertex 0. Triangle 0 is (v, target, x) with points
// a, b, c; triangle 1 has v at the point a elsewhere and so takes b; triangle
// 2 shares (target, v) with points p, q, so a corner of v at q takes p;
// triangle 3's corner on v has a point no pair knows.
TEST(RemoveVertex, WeldCarriesTexturePointsAcross) {
    auto object = test::EmptyObject();
    // x holds the original index in whole units, so a vertex can be recognised after the shift.
    for (int i = 0; i < 6; ++i) test::AddVertex(*object, i * FIXED_ONE, 0, 0);
    test::AddTriangle(*object, 2, 0, 1, 0, {10, 11, 20, 21, 30, 31});  // a b c
    test::AddTriangle(*object, 2, 3, 4, 0, {10, 11, 40, 41, 50, 51});  // a on v
    test::AddTriangle(*object, 0, 2, 5, 0, {60, 61, 70, 71, 80, 81});  // p q
    test::AddTriangle(*object, 3, 2, 4, 0, {70, 71, 90, 91, 95, 96});  // q on 3, unknown on v
    test::AddTriangle(*object, 4, 5, 2, 0, {1, 2, 3, 4, 70, 71});       // q on v
    test::AddSprite(*object, 2, 0, FIXED_ONE, {7, 8, 9, 10});
    test::AddLine(*object, 2, 5);
    RecordingMessages messages;

    // Old indices 3, 4 and 5 become 2, 3 and 4, and 2 becomes 0, so triangle 0 turns from (2, 0,
    // 1) into (0, 0, 1). RemoveVertex leaves such collapsed triangles in the stream.
    ASSERT_TRUE(RemoveVertex(*object, 2, 0, messages));

    EXPECT_EQ(FaceVertices(*object), (V{{0, 0, 1}, {0, 2, 3}, {0, 0, 4}, {2, 0, 3}, {3, 4, 0}, {0}, {0, 4}}));
    const S sts = FaceSts(*object);
    EXPECT_EQ(sts[0], (std::vector<test::St>{{20, 21}, {20, 21}, {30, 31}}));
    EXPECT_EQ(sts[1], (std::vector<test::St>{{20, 21}, {40, 41}, {50, 51}}));
    EXPECT_EQ(sts[2], (std::vector<test::St>{{60, 61}, {60, 61}, {80, 81}}));
    // The corner on old vertex 3 holds q as well, yet keeps (70, 71): only corners of the removed
    // vertex are remapped.
    EXPECT_EQ(sts[3], (std::vector<test::St>{{70, 71}, {90, 91}, {95, 96}}));
    EXPECT_EQ(sts[4], (std::vector<test::St>{{1, 2}, {3, 4}, {60, 61}}));
    EXPECT_EQ(sts[5], (std::vector<test::St>{{7, 8}, {9, 10}}));
    EXPECT_EQ(object->vertexCount, 5u);
    EXPECT_EQ(object->vertices[2].x, 3 * FIXED_ONE);
    EXPECT_TRUE(messages.Silent());
}

// Target -1 means deletion: the triangle goes with vertex 0, and the line (1, 2) becomes face 0 as
// (0, 1).
TEST(RemoveVertex, DeletingVertexZeroOfTriangleRenumbersTheRest) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i * FIXED_ONE, 0, 0);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddLine(*object, 1, 2);
    // The selected flag belongs to the triangle and must vanish with it; the hidden flag belongs
    // to the line and must move to face 0.
    object->faceSelected[0] = 1;
    object->faceHidden[1] = 1;
    object->vertexHidden[2] = 1;
    object->vertexSelected[2] = 1;
    object->stSelected[1] = 1;  // point flags stay at their numbers: now the line's
    // The middle entry is the one on the deleted vertex. The others keep their order and remaining
    // values while their vertices go from 2 to 1 and from 1 to 0.
    object->relativeVertexCount = 3;
    object->relativeVertices[0] = {2, 1, 2, 3, 4, 5, 6};
    object->relativeVertices[1] = {0, 0, 0, 0, 0, 0, 0};
    object->relativeVertices[2] = {1, 7, 8, 9, 0, 0, 0};
    RecordingMessages messages;

    ASSERT_TRUE(RemoveVertex(*object, 0, -1, messages));

    EXPECT_EQ(FaceVertices(*object), (V{{0, 1}}));
    EXPECT_EQ(object->vertexCount, 2u);
    EXPECT_EQ(object->vertices[0].x, FIXED_ONE);
    EXPECT_EQ(object->vertices[1].x, 2 * FIXED_ONE);
    EXPECT_EQ(test::Flagged(object->vertexHidden.data(), 3), (std::vector<int>{1}));
    EXPECT_EQ(test::Flagged(object->vertexSelected.data(), 3), (std::vector<int>{1}));  // the freed slot too
    EXPECT_EQ(test::Flagged(object->faceHidden.data(), 2), (std::vector<int>{0}));
    EXPECT_EQ(test::Flagged(object->faceSelected.data(), 2), (std::vector<int>{}));
    // The stats must describe the faces that are left, one line and no triangle.
    EXPECT_EQ(object->stats.faceCount, 1);
    EXPECT_EQ(object->stats.lineCount, 1);
    EXPECT_EQ(object->stats.triangleCount, 0);
    EXPECT_EQ(object->stats.selectedStCount, 1);
    ASSERT_EQ(object->relativeVertexCount, 2);
    EXPECT_EQ(object->relativeVertices[0], (RelativeVertex{1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(object->relativeVertices[1], (RelativeVertex{0, 7, 8, 9, 0, 0, 0}));
}

// The target lies above the removed vertex and so shifts itself: welding 0 into 2 must write 1,
// the target's index once the gap is closed. The other corners go from 1 to 0 and from 3 to 2.
TEST(RemoveVertex, WeldIntoHigherVertexPointsAtItsNewIndex) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 4; ++i) test::AddVertex(*object, i, 0, 0);
    test::AddTriangle(*object, 0, 1, 3);
    RecordingMessages messages;
    ASSERT_TRUE(RemoveVertex(*object, 0, 2, messages));
    EXPECT_EQ(FaceVertices(*object), (V{{1, 0, 2}}));
}

TEST(RemoveVertex, RejectsIndicesThatAreNoVertexAndBadStreams) {
    struct Case {
        int v, target;
    };
    // With three vertices, the cases are v below and past the range, a vertex welded into itself,
    // a target equal to the count, and -2, since -1 is the only negative target with a meaning.
    for (const Case c : {Case{-1, -1}, Case{3, -1}, Case{1, 1}, Case{1, 3}, Case{1, -2}}) {
        auto object = test::EmptyObject();
        for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
        test::AddTriangle(*object, 0, 1, 2);
        RecordingMessages messages;
        EXPECT_FALSE(RemoveVertex(*object, c.v, c.target, messages)) << c.v << " " << c.target;
        EXPECT_EQ(object->vertexCount, 3u);
        EXPECT_EQ(FaceVertices(*object), (V{{0, 1, 2}}));
        EXPECT_TRUE(messages.Silent());
    }

    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddTriangle(*object, 0, 1, 2);
    // A triangle record takes 11 words, so word 11 is the type of the second record.
    object->faces[11] = 7;  // an unknown type word after the first triangle
    RecordingMessages messages;
    EXPECT_FALSE(RemoveVertex(*object, 0, -1, messages));
    EXPECT_EQ(messages.fatal, (std::vector<std::string>{"Unhandled face type!"}));
    // Word 2 is the first corner of the first triangle. It must still stand although that triangle
    // uses vertex 0 and comes before the bad word.
    EXPECT_EQ(object->faces[2], 0u);
    EXPECT_EQ(object->vertexCount, 3u);
}

}  // namespace
}  // namespace gv
