/*
 * Runs the face commands on small hand-built objects and compares the resulting stream with
 * literal lists. A test adds vertices and records, sets flags by face index, runs the command,
 * then reads the stream back through FaceVertices, FaceSts and Materials. Selection and hidden
 * flags live in tables beside the stream, indexed by face position, so a command that reorders or
 * drops records has to carry them along. RecordingMessages catches what the command would show, so
 * a test can demand exact text or silence.
 */
#include "edit/face_operations.h"

#include <gtest/gtest.h>

#include <functional>

#include "edit/face_optimize.h"
#include "edit/face_stream_listing.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::FaceSts;
using test::FaceVertices;
using test::Flagged;
using test::RecordingMessages;
using V = std::vector<std::vector<uint32_t>>;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Vertex i sits at x = i, so the points lie on one line; the expectations are about indices, not
// positions.
std::unique_ptr<ObjectRecord> Vertices(int count) {
    auto object = test::EmptyObject();
    for (int i = 0; i < count; ++i) test::AddVertex(*object, i, 0, 0);
    return object;
}

TEST(OptimizeObject, SortsByMaterialDescendingLaterFirstAmongEquals) {
    auto object = Vertices(4);
    test::AddTriangle(*object, 0, 1, 2, 5);
    test::AddSprite(*object, 3, 9);
    test::AddTriangle(*object, 1, 2, 3, 5);
    test::AddLine(*object, 0, 3, 7);
    // Flags are set by old index and must follow their faces: the sprite selected as face 1 comes
    // out first, so its flag is expected at 0, and the triangle hidden as face 0 comes out last,
    // at 3.
    object->faceHidden[0] = 1;
    object->faceSelected[1] = 1;
    object->stSelected[0] = 1;
    RecordingMessages messages;

    OptimizeObject(*object, messages);

    EXPECT_EQ(test::Materials(*object), (std::vector<uint32_t>{9, 7, 5, 5}));
    EXPECT_EQ(FaceVertices(*object), (V{{3}, {0, 3}, {1, 2, 3}, {0, 1, 2}}));
    EXPECT_EQ(Flagged(object->faceSelected.data(), 4), Ints{0});
    EXPECT_EQ(Flagged(object->faceHidden.data(), 4), Ints{3});
    EXPECT_EQ(object->stSelected[0], 1);
    EXPECT_EQ(object->stats.faceCount, 4);
    EXPECT_EQ(object->stats.selectedFaceCount, 1);
    EXPECT_TRUE(messages.Silent());
}

TEST(FlipFaces, ReversesSelectedVisibleTrianglesAndTwiceRestores) {
    auto object = Vertices(4);
    test::AddTriangle(*object, 0, 1, 2, 0, {1, 2, 3, 4, 5, 6});
    test::AddTriangle(*object, 1, 2, 3, 0, {1, 2, 3, 4, 5, 6});  // hidden
    test::AddLine(*object, 0, 1);
    test::AddTriangle(*object, 3, 2, 1, 0, {1, 2, 3, 4, 5, 6});  // not selected
    object->faceSelected[0] = object->faceSelected[1] = object->faceSelected[2] = 1;
    object->faceHidden[1] = 1;
    const auto vertices = FaceVertices(*object);
    const auto sts = FaceSts(*object);
    RecordingMessages messages;

    FlipFaces(*object, messages);
    // A flip swaps the first two corners together with their texture points and leaves the third,
    // so {0, 1, 2} becomes {1, 0, 2}. The hidden triangle, the line and the unselected triangle
    // stay as they were.
    EXPECT_EQ(FaceVertices(*object), (V{{1, 0, 2}, {1, 2, 3}, {0, 1}, {3, 2, 1}}));
    EXPECT_EQ(FaceSts(*object)[0], (std::vector<test::St>{{3, 4}, {1, 2}, {5, 6}}));
    FlipFaces(*object, messages);
    EXPECT_EQ(FaceVertices(*object), vertices);
    EXPECT_EQ(FaceSts(*object), sts);
}

TEST(DoubleFaces, AppendsBackFacesOfTheTrianglesThatWereThere) {
    auto object = Vertices(7);
    test::AddTriangle(*object, 4, 5, 6, 0x1234, {1, 2, 3, 4, 5, 6});
    test::AddTriangle(*object, 0, 1, 2);  // hidden
    test::AddLine(*object, 0, 1);
    object->faceSelected[0] = object->faceSelected[1] = object->faceSelected[2] = 1;
    object->faceHidden[1] = 1;
    object->faceSelected[3] = 1;  // the new face's index already holds a flag
    RecordingMessages messages;

    DoubleFaces(*object, messages);
    EXPECT_EQ(FaceVertices(*object), (V{{4, 5, 6}, {0, 1, 2}, {0, 1}, {5, 4, 6}}));
    EXPECT_EQ(test::Materials(*object)[3], 0x1234u);
    EXPECT_EQ(FaceSts(*object)[3], (std::vector<test::St>{{3, 4}, {1, 2}, {5, 6}}));
    EXPECT_EQ(object->stats.triangleCount, 3);

    // Faces 0 and 3 are both selected now, so two back faces follow in stream order: {4, 5, 6}
    // gives {5, 4, 6} and {5, 4, 6} gives {4, 5, 6}. A face added by a call is not doubled by the
    // same call.
    DoubleFaces(*object, messages);
    EXPECT_EQ(FaceVertices(*object), (V{{4, 5, 6}, {0, 1, 2}, {0, 1}, {5, 4, 6}, {5, 4, 6}, {4, 5, 6}}));
    EXPECT_TRUE(messages.Silent());
}

TEST(DoubleFaces, ChangesNothingWhenTheFacesWouldNotFit) {
    auto object = Vertices(3);
    const uint32_t triangle[] = {FACE_TRIANGLE, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0};
    size_t end = 0;
    // The write position in end moves on from one append to the next. The stream stops one face
    // short of the limit, so two selected triangles would overshoot by one (7999 + 2 = 8001) and
    // neither is added, while a single one just fits.
    for (int i = 0; i < MAX_FACES - 1; ++i) AppendFaceRecord(*object, end, triangle);
    object->faceSelected[0] = object->faceSelected[1] = 1;
    RecordingMessages messages;
    DoubleFaces(*object, messages);
    EXPECT_EQ(messages.shown, Strings{"Too many faces (limit 8000)."});
    EXPECT_EQ(FaceVertices(*object).size(), size_t(MAX_FACES - 1));

    object->faceSelected[1] = 0;
    messages.shown.clear();
    DoubleFaces(*object, messages);
    EXPECT_TRUE(messages.Silent());
    EXPECT_EQ(FaceVertices(*object).size(), size_t(MAX_FACES));
}

TEST(DeleteFaces, RemovesSelectedOfAnyKindAndClearsTheSelection) {
    auto object = Vertices(3);
    test::AddSprite(*object, 0);
    test::AddLine(*object, 0, 1);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddTriangle(*object, 2, 1, 0);
    object->faceSelected[0] = object->faceSelected[2] = 1;
    // Faces 0 and 2 go, so the hidden flag of face 3 must move down to index 1 and that of face 2
    // must vanish with its face.
    object->faceHidden[2] = object->faceHidden[3] = 1;
    object->vertexSelected[1] = 1;
    object->stSelected[5] = 1;
    RecordingMessages messages;

    DeleteFaces(*object, messages);

    EXPECT_EQ(FaceVertices(*object), (V{{0, 1}, {2, 1, 0}}));
    EXPECT_EQ(Flagged(object->faceHidden.data(), 4), Ints{1});
    EXPECT_EQ(Flagged(object->faceSelected.data(), 4), Ints{});
    EXPECT_EQ(object->vertexSelected[1], 0);
    EXPECT_EQ(object->stSelected[5], 0);
    EXPECT_EQ(object->stats.faceCount, 2);
    EXPECT_TRUE(messages.Silent());
}

TEST(DeleteInvalidFaces, KeepsValidFacesWithTheirFlags) {
    auto object = Vertices(9);
    // A face is invalid when it names a vertex twice, at whichever corners: {1, 1, 2}, {3, 4, 3}
    // and the line {8, 8} go. The flags of the two survivors move from 2 to 0 and from 4 to 1.
    test::AddTriangle(*object, 1, 1, 2);
    test::AddTriangle(*object, 3, 4, 3);
    test::AddTriangle(*object, 5, 6, 7);
    test::AddLine(*object, 8, 8);
    test::AddSprite(*object, 0);
    object->faceSelected[2] = 1;
    object->faceHidden[4] = 1;
    RecordingMessages messages;

    EXPECT_EQ(DeleteInvalidFaces(*object, messages), 3);

    EXPECT_EQ(FaceVertices(*object), (V{{5, 6, 7}, {0}}));
    EXPECT_EQ(messages.shown, Strings{"3 faces deleted."});
    EXPECT_EQ(Flagged(object->faceSelected.data(), 5), Ints{0});
    EXPECT_EQ(Flagged(object->faceHidden.data(), 5), Ints{1});
    EXPECT_EQ(object->stats.selectedFaceCount, 1);

    messages.shown.clear();
    EXPECT_EQ(DeleteInvalidFaces(*object, messages), 0);
    EXPECT_TRUE(messages.Silent());
}

// An unknown type word after the first record: each command reports it as
// fatal and leaves the stream and its flags as they were.
TEST(FaceOperations, LeaveABadStreamUnchanged) {
    const std::pair<const char*, std::function<void(ObjectRecord&, Messages&)>> operations[] = {
        {"flip", FlipFaces},
        {"double", DoubleFaces},
        {"delete", DeleteFaces},
        {"invalid", [](ObjectRecord& o, Messages& m) { DeleteInvalidFaces(o, m); }},
        {"optimize", OptimizeObject},
    };
    for (const auto& [name, operation] : operations) {
        auto object = Vertices(3);
        // The data gives each command something to do before the bad record: the first triangle is
        // degenerate, the materials ascend, and all faces get selected below.
        test::AddTriangle(*object, 0, 1, 1, 1);
        test::AddTriangle(*object, 0, 1, 2, 2);
        test::AddTriangle(*object, 0, 1, 2, 3);
        // A triangle record takes 11 words, so word 11 is the type word of the second record.
        object->faces[11] = 9;
        object->faceSelected.fill(1);
        const FaceStream before = object->faces;
        RecordingMessages messages;
        operation(*object, messages);
        EXPECT_EQ(messages.fatal, Strings{"Unhandled face type!"}) << name;
        EXPECT_TRUE(object->faces == before) << name;
        EXPECT_EQ(object->faceSelected[0], 1) << name;
    }
}

}  // namespace
}  // namespace gv
