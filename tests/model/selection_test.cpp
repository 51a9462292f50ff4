/*
 * Checks the selection commands on one small object that has a hidden face and a hidden vertex.
 * The commands change the selected and hidden tables of faces, vertices and texture points, and
 * those that work on faces or points also leave object->stats up to date. Hiding turns a selection
 * into hidden marks and unhiding turns the marks back into a selection, so the order of commands
 * within a test matters. Faces and points are numbered by walking the face stream, which is why
 * those commands take a message sink, while the vertex commands take none.
 */
#include "model/selection.h"

#include <gtest/gtest.h>

#include "model/material.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;

// Four vertices, a sprite, a line and two triangles (2 + 2 + 3 + 3 points);
// face 1 and vertex 3 hidden.
std::unique_ptr<ObjectRecord> Fixture() {
    auto object = test::EmptyObject();
    for (int i = 0; i < 4; ++i) test::AddVertex(*object, i, 0, 0);
    test::AddSprite(*object, 0, 0);
    test::AddLine(*object, 0, 1, ALPHA_CHROMAKEY << 24);
    test::AddTriangle(*object, 0, 1, 2, (ALPHA_CHROMAKEY << 24) | MATERIAL_SPECULAR);
    test::AddTriangle(*object, 1, 2, 3, (ALPHA_CHROMAKEY << 24) | (5u << 17));
    object->faceHidden[1] = 1;
    object->vertexHidden[3] = 1;
    RecordingMessages messages;
    // Fills object->stats from the stream; the messages are dropped with the local recorder.
    countFaces(*object, messages);
    return object;
}

std::vector<int> Selected(const uint8_t* table, int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        if (table[i]) indices.push_back(i);
    return indices;
}

TEST(Selection, AllSkipsHiddenFacesButMarksEveryPoint) {
    auto object = Fixture();
    RecordingMessages messages;
    SelectAll(*object, messages);
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), (std::vector<int>{0, 1, 2}));
    // Points 2 and 3 belong to the hidden line, and 23999 lies far past the 10 points in use: the
    // command marks the table without regard to faces. The count below still stops at the 10
    // points that faces own.
    EXPECT_EQ(object->stSelected[2] + object->stSelected[3] + object->stSelected[23999], 3);
    EXPECT_EQ(object->stats.selectedFaceCount, 3);
    EXPECT_EQ(object->stats.selectedStCount, 10);

    SelectFacesAll(*object, messages);
    EXPECT_EQ(object->faceSelected[1], 0);
    SelectNone(*object, messages);
    EXPECT_EQ(object->stats.selectedFaceCount + object->stats.selectedStCount, 0);
    EXPECT_TRUE(Selected(object->vertexSelected.data(), 4).empty());
}

TEST(Selection, InvertTwiceRestoresVisibleSelectionAndLeavesHiddenAlone) {
    auto object = Fixture();
    object->faceSelected[0] = 1;
    object->faceSelected[1] = 1;  // hidden faces keep whatever they have
    object->stSelected[3] = 1;    // a point of the hidden line
    object->stSelected[4] = 1;
    object->vertexSelected[3] = 1;  // hidden vertex: deselected by Invert
    // A full copy of the record, so the later comparisons cover whole tables, including entries
    // past the faces and points in use.
    const auto before = *object;
    RecordingMessages messages;

    SelectInvert(*object, messages);
    // Face 0 goes off, 2 and 3 come on, and hidden face 1 keeps its mark.
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{1, 2, 3}));
    // Points 2 and 3 of the hidden line stay as they were, off and on. Point 4 goes off and the
    // other visible points come on.
    EXPECT_EQ(Selected(object->stSelected.data(), 10), (std::vector<int>{0, 1, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), (std::vector<int>{0, 1, 2}));

    SelectInvert(*object, messages);
    EXPECT_EQ(object->faceSelected, before.faceSelected);
    EXPECT_EQ(object->stSelected, before.stSelected);
    // Vertex 3 lost its mark in the first invert and doesn't get it back, so for hidden vertices
    // two inverts are not a round trip.
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), std::vector<int>{});
    EXPECT_TRUE(messages.Silent());
}

TEST(Selection, HideThenUnhideGivesBackTheSelectionWithoutPoints) {
    auto object = Fixture();
    RecordingMessages messages;
    SelectUnhide(*object, messages);  // start with nothing hidden
    // Unhiding selects what it reveals, here face 1 and vertex 3, so the selection must be emptied
    // before the test sets its own.
    SelectNone(*object, messages);
    object->faceSelected[0] = object->faceSelected[3] = 1;
    object->vertexSelected[2] = 1;
    object->stSelected[0] = 1;

    SelectHide(*object, messages);
    EXPECT_EQ(Selected(object->faceHidden.data(), 4), (std::vector<int>{0, 3}));
    EXPECT_EQ(Selected(object->vertexHidden.data(), 4), (std::vector<int>{2}));
    EXPECT_TRUE(Selected(object->faceSelected.data(), 4).empty());
    // Point 0 was selected before the hide. Hiding drops point marks and has no hidden table to
    // keep them in, so the unhide below can't bring them back.
    EXPECT_EQ(object->stats.selectedStCount, 0);

    SelectUnhide(*object, messages);
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{0, 3}));
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), (std::vector<int>{2}));
    EXPECT_TRUE(Selected(object->faceHidden.data(), 4).empty());
    EXPECT_EQ(object->stats.selectedStCount, 0);
}

TEST(Selection, SameAlphaAndEnvLevelAddToTheSelection) {
    auto object = Fixture();
    RecordingMessages messages;
    object->faceSelected[2] = 1;  // chromakey, specular, env level 0
    SelectFacesSameAlpha(*object, messages);
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{2, 3}));  // line 1 hidden

    SelectFacesNone(*object, messages);
    // Face 2 has env level 0, as do the sprite and the hidden line; face 3 has level 5. The sprite
    // joins the selection although its alpha differs.
    object->faceSelected[2] = 1;
    SelectFacesSameEnvLevel(*object, messages);  // the specular bit is not compared
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{0, 2}));

    SelectFacesNone(*object, messages);
    // With no face to compare against, the command falls back to alpha 0, which the sprite alone
    // has.
    SelectFacesSameAlpha(*object, messages);  // none selected: the opaque faces
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{0}));
}

TEST(Selection, FaceVertexAndPointSubmenus) {
    auto object = Fixture();
    RecordingMessages messages;
    SelectFacesInvert(*object, messages);
    EXPECT_EQ(Selected(object->faceSelected.data(), 4), (std::vector<int>{0, 2, 3}));
    SelectFacesHide(*object, messages);
    // The three faces just hidden join face 1, hidden since the fixture, so the unhide that
    // follows selects all four.
    EXPECT_EQ(object->stats.hiddenFaceCount, 4);
    SelectFacesUnhide(*object, messages);
    EXPECT_EQ(object->stats.selectedFaceCount, 4);

    SelectVerticesAll(*object);
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), (std::vector<int>{0, 1, 2}));
    // The three visible vertices go off and hidden vertex 3 is not turned on.
    SelectVerticesInvert(*object);
    EXPECT_TRUE(Selected(object->vertexSelected.data(), 4).empty());
    object->vertexSelected[0] = 1;
    SelectVerticesHide(*object);
    EXPECT_EQ(Selected(object->vertexHidden.data(), 4), (std::vector<int>{0, 3}));
    SelectVerticesUnhide(*object);
    EXPECT_EQ(Selected(object->vertexSelected.data(), 4), (std::vector<int>{0, 3}));
    SelectVerticesNone(*object);
    EXPECT_TRUE(Selected(object->vertexSelected.data(), 4).empty());

    // The unhide above made the line visible, so now points 4-6 of the first triangle are the ones
    // the invert skips. Looking at 12 entries also shows that 10 and 11, past the last point, stay
    // off.
    object->faceHidden[2] = 1;
    SelectStsInvert(*object, messages);
    EXPECT_EQ(Selected(object->stSelected.data(), 12), (std::vector<int>{0, 1, 2, 3, 7, 8, 9}));
    SelectStsAll(*object, messages);
    EXPECT_EQ(object->stats.selectedStCount, 10);
    SelectStsNone(*object, messages);
    EXPECT_EQ(object->stats.selectedStCount, 0);
}

TEST(Selection, WalkingCommandsStopOnAnUnknownFaceType) {
    auto object = Fixture();
    // Word 0 is the first face's type, so the walk fails before it reaches any face; one message
    // shows it reports once and stops.
    object->faces[0] = 9;
    RecordingMessages messages;
    SelectFacesInvert(*object, messages);
    EXPECT_EQ(messages.fatal, std::vector<std::string>{"Unhandled face type!"});
}

}  // namespace
}  // namespace gv
