/*
 * Checks the vertex editing operations on small objects built in memory: delete, delete unused,
 * move to the front, duplicate, append and find the first selected. Removing or reordering
 * vertices changes their numbers, so besides the vertex table the tests look at what must follow
 * the new numbering: face corners, hidden and selected flags, and relative-vertex entries. A
 * RecordingMessages object collects what an operation reports, which lets a test tell a silent
 * call from one that shows a count or a limit.
 */
#include <gtest/gtest.h>

#include "edit/face_stream_listing.h"
#include "edit/vertex_delete.h"
#include "edit/vertex_duplicate.h"
#include "edit/vertex_home.h"
#include "edit/vertex_single.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::FaceVertices;
using test::Flagged;
using test::RecordingMessages;
using V = std::vector<std::vector<uint32_t>>;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Gives vertex i an x of i whole units, so dividing x by FIXED_ONE later tells which original
// vertex sits in a slot; y and z carry i and -i as raw fixed-point values.
std::unique_ptr<ObjectRecord> Vertices(int count) {
    auto object = test::EmptyObject();
    for (int i = 0; i < count; ++i) test::AddVertex(*object, i * FIXED_ONE, i, -i);
    return object;
}

// Vertices 1 and 2 take both triangles and the sprite with them, and only the line survives. Old
// vertices 0, 3 and 4 close up to 0, 1 and 2, so the line (3, 4) must read (1, 2).
TEST(DeleteVertices, TakesEveryFaceOfTheSelectedVerticesSilently) {
    auto object = Vertices(5);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddTriangle(*object, 2, 3, 4);
    test::AddLine(*object, 3, 4);
    test::AddSprite(*object, 1);
    object->vertexSelected[1] = object->vertexSelected[2] = 1;
    object->vertexHidden[3] = object->vertexHidden[4] = 1;
    // Face 2 is the line, the one survivor, so its hidden flag has to end up at index 0.
    object->faceHidden[2] = 1;
    object->relativeVertexCount = 2;
    // The entry on vertex 2 goes with its vertex; the one on vertex 4 stays and follows it to
    // index 2.
    object->relativeVertices[0].vertex = 2;
    object->relativeVertices[1].vertex = 4;
    RecordingMessages messages;

    EXPECT_EQ(DeleteVertices(*object, messages), 2);

    EXPECT_EQ(FaceVertices(*object), (V{{1, 2}}));
    EXPECT_EQ(object->vertexCount, 3u);
    EXPECT_EQ(object->vertices[2].x, 4 * FIXED_ONE);
    EXPECT_EQ(Flagged(object->vertexHidden.data(), 5), (Ints{1, 2}));  // both freed slots cleared
    EXPECT_EQ(Flagged(object->vertexSelected.data(), 5), Ints{});
    EXPECT_EQ(Flagged(object->faceHidden.data(), 4), Ints{0});
    ASSERT_EQ(object->relativeVertexCount, 1);
    EXPECT_EQ(object->relativeVertices[0].vertex, 2);
    EXPECT_TRUE(messages.Silent());

    // The first call cleared the selection, so a second finds nothing to do and returns 0.
    EXPECT_EQ(DeleteVertices(*object, messages), 0);
    EXPECT_EQ(object->vertexCount, 3u);
    EXPECT_TRUE(messages.Silent());
}

// Vertices 0 and 2 belong to no face. Once they are gone, 1, 3 and 4 become 0, 1 and 2.
TEST(DeleteUnusedVertices, ReportsOnlyWhenSomethingWent) {
    auto object = Vertices(5);
    test::AddTriangle(*object, 1, 3, 4);
    RecordingMessages messages;
    EXPECT_EQ(DeleteUnusedVertices(*object, messages), 2);
    EXPECT_EQ(messages.shown, Strings{"2 vertices deleted."});
    EXPECT_EQ(FaceVertices(*object), (V{{0, 1, 2}}));
    EXPECT_EQ(object->vertices[0].x, FIXED_ONE);
    EXPECT_EQ(Flagged(object->vertexSelected.data(), 3), Ints{});
    // Index 5 is past the five vertices the object began with, so this flag selects no vertex.
    EXPECT_EQ(object->vertexSelected[5], 1);

    messages.shown.clear();
    EXPECT_EQ(DeleteUnusedVertices(*object, messages), 0);
    EXPECT_TRUE(messages.Silent());
}

// The selected 2 and 5 come first, then the rest in their old order, which maps old 0..5 to 2, 3,
// 0, 4, 5, 1. Triangle (0, 2, 5) therefore reads (2, 0, 1), and the line (4, 5) reads (5, 1).
TEST(MoveVerticesHome, BringsSelectedToTheFrontInOrder) {
    auto object = Vertices(6);
    test::AddTriangle(*object, 0, 2, 5);
    test::AddLine(*object, 4, 5);
    object->vertexSelected[2] = object->vertexSelected[5] = 1;
    // Hidden state travels with the vertex, from 3 to 4, whereas the selection is dropped by the
    // move.
    object->vertexHidden[3] = 1;
    object->relativeVertexCount = 2;
    object->relativeVertices[0].vertex = 5;
    object->relativeVertices[1].vertex = 1;
    RecordingMessages messages;

    MoveVerticesHome(*object, messages);

    std::vector<int> order;
    for (int i = 0; i < 6; ++i) order.push_back(object->vertices[i].x / FIXED_ONE);
    EXPECT_EQ(order, (Ints{2, 5, 0, 1, 3, 4}));
    EXPECT_EQ(object->vertices[1], (Vertex{5 * FIXED_ONE, 5, -5, 0, 0, 0}));
    EXPECT_EQ(FaceVertices(*object), (V{{2, 0, 1}, {5, 1}}));
    EXPECT_EQ(Flagged(object->vertexSelected.data(), 6), Ints{});
    EXPECT_EQ(Flagged(object->vertexHidden.data(), 6), Ints{4});
    EXPECT_EQ(object->relativeVertices[0].vertex, 1);
    EXPECT_EQ(object->relativeVertices[1].vertex, 3);
}

// Two triangles sharing the edge 1-2; the first is selected. Vertex 0 has a
// relative-vertex entry, which its copy gets too.
TEST(DuplicateVertices, GivesSelectedFacesTheirOwnVertices) {
    auto object = Vertices(4);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddTriangle(*object, 1, 2, 3);
    object->faceSelected[0] = 1;
    // This selection is replaced: afterwards the copies alone are selected.
    object->vertexSelected[3] = 1;
    object->relativeVertexCount = 1;
    object->relativeVertices[0] = {0, 1, 2, 3, 10, 20, 30};
    object->vertexHidden[4] = object->vertexHidden[5] = 1;  // stale flags of the slots the copies take
    RecordingMessages messages;

    // The copies go in as 4, 5 and 6, and the selected triangle switches to them. That leaves
    // vertex 0 without a face, so it is deleted and the vertices above it drop by one: the copies
    // land at 3, 4, 5 and the other triangle becomes (0, 1, 2).
    DuplicateVertices(*object, messages);

    EXPECT_EQ(messages.shown, (Strings{"3 vertices created.", "1 vertices deleted."}));
    EXPECT_EQ(object->vertexCount, 6u);
    EXPECT_EQ(FaceVertices(*object), (V{{3, 4, 5}, {0, 1, 2}}));
    std::vector<int> xs;
    for (int i = 0; i < 6; ++i) xs.push_back(object->vertices[i].x / FIXED_ONE);
    EXPECT_EQ(xs, (Ints{1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(Flagged(object->vertexSelected.data(), 6), (Ints{3, 4, 5}));
    EXPECT_EQ(Flagged(object->vertexHidden.data(), 6), Ints{});
    // The original's entry goes with the deleted vertex 0; the one left names its copy, now 3.
    ASSERT_EQ(object->relativeVertexCount, 1);
    EXPECT_EQ(object->relativeVertices[0], (RelativeVertex{3, 1, 2, 3, 10, 20, 30}));
}

// Three copies do not fit in two free vertex slots, and a full relative-vertex table has no room
// for another entry. The refusal must leave the object alone, so count, faces and the old
// selection are compared with their starting values.
TEST(DuplicateVertices, ChangesNothingWhenTheCopiesWouldNotFit) {
    struct Case {
        int vertices;
        int relatives;
        const char* message;
    };
    for (const Case c : {Case{MAX_VERTICES - 2, 1, "Too many vertices (limit 8000)."},
                         Case{3, MAX_RELATIVE_VERTICES, "Too many relative vertices (limit 8000)."}}) {
        auto object = Vertices(c.vertices);
        test::AddTriangle(*object, 0, 1, 2);
        object->faceSelected[0] = 1;
        object->vertexSelected[0] = 1;
        object->relativeVertexCount = c.relatives;
        RecordingMessages messages;
        DuplicateVertices(*object, messages);
        EXPECT_EQ(messages.shown, Strings{c.message});
        EXPECT_EQ(object->vertexCount, uint32_t(c.vertices));
        EXPECT_EQ(FaceVertices(*object), (V{{0, 1, 2}}));
        EXPECT_EQ(object->vertexSelected[0], 1);
    }
    // With exactly the room for the copies, they are made.
    auto object = Vertices(MAX_VERTICES - 3);
    test::AddTriangle(*object, 0, 1, 2);
    object->faceSelected[0] = 1;
    RecordingMessages messages;
    DuplicateVertices(*object, messages);
    // Only the first message is compared, because the vertices without a face are deleted
    // afterwards, which is also why the copies finish at 0, 1 and 2.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front(), "3 vertices created.");
    EXPECT_EQ(FaceVertices(*object), (V{{0, 1, 2}}));
}

// Leftover values fill the one free slot beforehand to show what appending overwrites: position,
// normal and hidden flag are set, while the selected flag keeps what the slot held.
TEST(AppendVertex, AddsAVisibleVertexWithZeroNormalUntilTheTableIsFull) {
    auto object = Vertices(MAX_VERTICES - 1);
    object->vertexHidden[MAX_VERTICES - 1] = 1;
    object->vertexSelected[MAX_VERTICES - 1] = 1;
    object->vertices[MAX_VERTICES - 1] = Vertex{9, 9, 9, 9, 9, 9};
    RecordingMessages messages;
    EXPECT_TRUE(AppendVertex(*object, 1, -2, 3, messages));
    EXPECT_EQ(object->vertices[MAX_VERTICES - 1], (Vertex{1, -2, 3, 0, 0, 0}));
    EXPECT_EQ(object->vertexHidden[MAX_VERTICES - 1], 0);
    EXPECT_EQ(object->vertexSelected[MAX_VERTICES - 1], 1);
    EXPECT_TRUE(messages.Silent());

    // The table is now full, so the call returns false, reports the limit and leaves the count
    // alone.
    EXPECT_FALSE(AppendVertex(*object, 1, 2, 3, messages));
    EXPECT_EQ(object->vertexCount, uint32_t(MAX_VERTICES));
    EXPECT_EQ(messages.shown, Strings{"Too many vertices (limit 8000)."});
}

// With nothing selected the result is 0 and current keeps its value, so a return of 0 alone does
// not tell whether vertex 0 is selected.
TEST(FirstSelectedVertex, RemembersTheLowestSelectedIndex) {
    auto object = Vertices(4);
    int current = 7;
    EXPECT_EQ(FirstSelectedVertex(*object, current), 0);
    EXPECT_EQ(current, 7);
    object->vertexSelected[2] = object->vertexSelected[3] = 1;
    EXPECT_EQ(FirstSelectedVertex(*object, current), 2);
    EXPECT_EQ(current, 2);
    object->vertexSelected[2] = object->vertexSelected[3] = 0;
    object->vertexSelected[4] = 1;  // past the count
    EXPECT_EQ(FirstSelectedVertex(*object, current), 0);
    EXPECT_EQ(current, 2);
}

}  // namespace
}  // namespace gv
