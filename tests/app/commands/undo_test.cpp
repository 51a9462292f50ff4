#include <gtest/gtest.h>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/dialogs/dialog_test_support.h"
#include "app/tools/tool_fixture.h"
#include "formats/file_io.h"
#include "formats/obx_format.h"
#include "support/temp_folder.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;

// Every byte of the three documents, the selection included.
std::vector<std::vector<uint8_t>> Documents(Shell& shell) {
    std::vector<std::vector<uint8_t>> bytes;
    for (const DocumentRegion& region : DocumentRegions(LiveDocuments(shell)))
        bytes.emplace_back(region.Bytes().begin(), region.Bytes().end());
    return bytes;
}

// The counts of every table, read from the records themselves: a count the
// history's regions missed would compare equal in Documents.
std::vector<int64_t> Counts(const Editor& editor) {
    const ObjectRecord& o = editor.object;
    const VehicleRecord& v = editor.vehicle;
    return {o.vertexCount, o.relativeVertexCount, editor.texture.width, editor.texture.height,
            v.atomCount,   v.linkCount,           v.atomFaceCount,      v.dirtTriangleCount};
}

// Two triangles, a textured texture and a small vehicle, as if just opened.
class Undo : public test::ToolTest {
protected:
    Undo() {
        const uint32_t a = Vertex(-40, -40), b = Vertex(40, -40), c = Vertex(40, 40), d = Vertex(-40, 40);
        test::AddTriangle(object, a, b, c);
        test::AddTriangle(object, a, c, d);
        for (size_t i = 0; i < editor.texture.texels.size(); ++i) editor.texture.texels[i] = uint8_t(i * 7);
        editor.vehicle = *test::MakeVehicle({{F(0), F(0), F(0)}, {F(1), F(0), F(0)}, {F(0), F(1), F(0)}},
                                            {test::Link(0, 1), test::Link(1, 2)});
        editor.vehicle.atomFaces[0] = {0, 1, 2};
        editor.vehicle.atomFaceCount = 1;
        refreshObject(object, shell.messages);
        ResetHistory(shell.history, LiveDocuments(shell));
        Draw();
    }

    const std::string& UndoText() { return platform.itemTexts[CMD_UNDO]; }

    test::FakePlatform& platform = fake.platform;
};

TEST_F(Undo, EveryFamilyOfCommandsUndoesAndRedoesExactly) {
    struct Case {
        const char* family;
        std::vector<int> prepare;  // selection and mode, no step of their own
        int command;
    };
    const Case cases[] = {
        {"object", {CMD_SELECT_ALL}, CMD_DELETE_FACES},
        {"object transform", {CMD_FACES_ALL, CMD_VERTICES_ALL}, CMD_FLIP_X},
        {"texture points", {CMD_SELECT_ALL}, CMD_PLACE_X},
        {"texture pixels", {CMD_SELECT_ALL}, CMD_PAINT_POLYGONS},
        {"vehicle", {}, CMD_DELETE_ATOM},
        {"object and vehicle", {CMD_SELECT_ALL}, CMD_SET_VERTICES_RELATIVE},
    };
    editor.paintColor = 200;
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);  // texture points that span the texture
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        RunCommand(shell, CMD_SELECT_NONE);
        for (int command : c.prepare) RunCommand(shell, command);
        const auto before = Documents(shell);
        const auto countsBefore = Counts(editor);
        const size_t steps = shell.history.applied;
        RunCommand(shell, c.command);
        const auto after = Documents(shell);
        const auto countsAfter = Counts(editor);
        ASSERT_EQ(shell.history.applied, steps + 1);
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        EXPECT_EQ(Counts(editor), countsBefore);
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_TRUE(Documents(shell) == after);
        EXPECT_EQ(Counts(editor), countsAfter);
        UndoChange(shell);
    }
}

TEST_F(Undo, MenuItemsSayWhatTheyWouldUndoAndGreyWithNothingLeft) {
    RunCommand(shell, CMD_SELECT_ALL);
    EXPECT_EQ(UndoText(), "&Undo");
    EXPECT_FALSE(platform.enabled[CMD_UNDO]);  // the selection alone is no step
    RunCommand(shell, CMD_DELETE_FACES);
    EXPECT_EQ(UndoText(), "&Undo Delete Faces");
    EXPECT_TRUE(platform.enabled[CMD_UNDO]);
    RunCommand(shell, CMD_UNDO);
    EXPECT_EQ(platform.itemTexts[CMD_REDO], "R&edo Delete Faces");
    EXPECT_FALSE(platform.enabled[CMD_UNDO]);
    EXPECT_EQ(object.stats.triangleCount, 2);
    EXPECT_EQ(object.stats.selectedFaceCount, 2);  // the selection comes back with the faces
    // A new change drops what could have been redone.
    RunCommand(shell, CMD_FLIP_X);
    EXPECT_FALSE(platform.enabled[CMD_REDO]);
    EXPECT_FALSE(RedoChange(shell));
}

TEST_F(Undo, AGestureIsOneStepFromPressToRelease) {
    RunCommand(shell, CMD_MODE_PAINT);
    editor.paintColor = 200;
    const auto before = Documents(shell);
    Turn(MAIN_WINDOW, 150, 120, BUTTON_LEFT);
    for (int x = 152; x < 175; x += 3) Turn(MAIN_WINDOW, x, 130, BUTTON_LEFT);
    Turn(MAIN_WINDOW, 175, 130, 0);
    ASSERT_FALSE(Documents(shell) == before);
    EXPECT_EQ(shell.history.steps.size(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Paint");
    UndoChange(shell);
    EXPECT_TRUE(Documents(shell) == before);
}

// What is hidden is no part of a file: the steps leave the documents as saved.
TEST_F(Undo, HidingAndShowingAreStepsThatLeaveTheFileAsSaved) {
    const struct {
        int command;
        std::vector<int> prepare;
    } cases[] = {
        {CMD_SELECT_HIDE, {CMD_SELECT_ALL}},
        {CMD_SELECT_UNHIDE, {CMD_SELECT_ALL, CMD_SELECT_HIDE}},
        {CMD_FACES_HIDE, {CMD_FACES_ALL}},
        {CMD_FACES_UNHIDE, {CMD_FACES_ALL, CMD_FACES_HIDE}},
        {CMD_VERTICES_HIDE, {CMD_VERTICES_ALL}},
        {CMD_VERTICES_UNHIDE, {CMD_VERTICES_ALL, CMD_VERTICES_HIDE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        for (int command : c.prepare) RunCommand(shell, command);
        const auto before = Documents(shell);
        RunCommand(shell, c.command);
        const auto after = Documents(shell);
        ASSERT_FALSE(after == before);
        EXPECT_EQ(UndoText(), "&Undo " + CommandName(c.command));
        EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_TRUE(Documents(shell) == after);
        EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        RunCommand(shell, CMD_SELECT_UNHIDE);
        RunCommand(shell, CMD_SELECT_NONE);
    }
    // Opening another object takes its hiding steps with it.
    DocumentReplaced(shell, OBJECT_DOCUMENT);
    EXPECT_FALSE(UndoChange(shell));
}

// The marks a line, triangle or weld puts on its picks are not the selection
// its step gives back: undone, the gesture leaves only what was selected before.
TEST_F(Undo, AMultiPickGestureGivesBackTheSelectionItStartedFrom) {
    const struct {
        int command;
        std::vector<uint32_t> picks;
    } cases[] = {
        {CMD_CREATE_FACE, {0, 1, 2}},
        {CMD_CREATE_LINE, {0, 2}},
        {CMD_OBJECT_WELD, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RunCommand(shell, CMD_SELECT_NONE);
        object.vertexSelected[3] = 1;
        RunCommand(shell, c.command);
        const auto before = Documents(shell);
        const size_t steps = shell.history.applied;
        for (uint32_t v : c.picks) ClickVertex(v);
        ASSERT_EQ(shell.history.applied, steps + 1);
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        Draw();
    }
}

TEST_F(Undo, DialogsAreStepsModalOnOkModelessPerChange) {
    const auto before = Documents(shell);
    platform.dialogAnswers.push_back(test::Typing({{1000, "5"}}));
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_MOVE_VERTICES);
    ASSERT_EQ(shell.history.steps.size(), 1u);
    RunCommand(shell, CMD_LOD_REDUCTION);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    test::Click(platform.openDialogs[0], 1003, false);  // not only edges
    test::Type(platform.openDialogs[0], 1000, "100000");  // a weld of everything
    platform.Act(0, {1});                                // Weld
    EXPECT_EQ(shell.history.steps.size(), 2u);
    UndoChange(shell);
    UndoChange(shell);
    RunCommand(shell, CMD_SELECT_NONE);
    EXPECT_TRUE(Documents(shell) == before);
}

TEST_F(Undo, HistoryDropsTheOldestStepsPastItsBound) {
    RunCommand(shell, CMD_SELECT_ALL);
    shell.history.limit = 1;  // smaller than any step: only the newest stays
    RunCommand(shell, CMD_FLIP_X);
    RunCommand(shell, CMD_FLIP_Y);
    const auto beforeLast = Documents(shell);
    RunCommand(shell, CMD_FLIP_Z);
    EXPECT_EQ(shell.history.steps.size(), 1u);
    EXPECT_TRUE(UndoChange(shell));
    EXPECT_TRUE(Documents(shell) == beforeLast);
    EXPECT_FALSE(UndoChange(shell));
}

TEST_F(Undo, AStepKeepsWhatChangedNotWholeTables) {
    RunCommand(shell, CMD_SELECT_NONE);
    editor.object.vertices[1].x += FIXED_ONE;
    RecordChange(shell, "Move");
    EXPECT_LT(shell.history.bytes, 1024u);
}

TEST_F(Undo, UnsavedStateFollowsSaveUndoAndRedo) {
    test::TempFolder folder;
    const std::string path = folder / "car.obx";
    editor.objectPath = path;
    editor.objectExt = "obx";
    SetWindowTitle(shell, MAIN_WINDOW, "car");
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    RunCommand(shell, CMD_SELECT_ALL);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    RunCommand(shell, CMD_FLIP_X);
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_EQ(platform.titles[MAIN_WINDOW], "car *");
    EXPECT_FALSE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
    platform.answers.push_back(true);
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_EQ(platform.titles[MAIN_WINDOW], "car");
    UndoChange(shell);
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    RedoChange(shell);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    // Back to the saved state by undoing a later change is clean too.
    RunCommand(shell, CMD_FLIP_Y);
    UndoChange(shell);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
}

TEST_F(Undo, OpeningADocumentClearsItsHistoryOnly) {
    test::TempFolder folder;
    const std::string path = folder / "other.obx";
    ASSERT_TRUE(WriteFileAtomically(path, EncodeObx(object)));
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);
    platform.fileChoices.push_back(FileChoice{path, 1});
    platform.saveAnswers.push_back(SaveAnswer::Discard);
    RunCommand(shell, CMD_OPEN_OBJECT);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_TRUE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
    ASSERT_EQ(shell.history.steps.size(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Paint Polygons");
}

// The questions before unsaved work is thrown away.
class UnsavedChanges : public Undo {
protected:
    UnsavedChanges() {
        editor.objectPath = folder / "car.obx";
        editor.objectExt = "obx";
        RunCommand(shell, CMD_SELECT_ALL);
        RunCommand(shell, CMD_FLIP_X);
    }
    test::TempFolder folder;
};

TEST_F(UnsavedChanges, ExitAsksAndCancelKeepsTheEditor) {
    platform.saveAnswers = {SaveAnswer::Cancel};
    RunCommand(shell, CMD_EXIT);
    EXPECT_FALSE(editor.quitRequested);
    ASSERT_EQ(platform.saveQuestions.size(), 1u);
    EXPECT_EQ(platform.saveQuestions[0].second, "Save changes to car.obx?");
    platform.saveAnswers = {SaveAnswer::Discard};
    RunCommand(shell, CMD_EXIT);
    EXPECT_TRUE(editor.quitRequested);
    EXPECT_FALSE(std::filesystem::exists(editor.objectPath));
}

TEST_F(UnsavedChanges, SaveThenQuitsAndAFailedSaveCancelsTheExit) {
    platform.saveAnswers = {SaveAnswer::Save};
    platform.answers = {false};  // "No" to Save's own question: nothing written
    RunCommand(shell, CMD_EXIT);
    EXPECT_FALSE(editor.quitRequested);
    platform.saveAnswers = {SaveAnswer::Save};
    platform.answers = {true};
    RunCommand(shell, CMD_EXIT);
    EXPECT_TRUE(editor.quitRequested);
    EXPECT_TRUE(std::filesystem::exists(editor.objectPath));
}

TEST_F(UnsavedChanges, CloseBoxAsksInsteadOfAreYouSure) {
    platform.saveAnswers = {SaveAnswer::Cancel};
    OnCloseRequest(shell, TEXTURE_WINDOW);
    EXPECT_FALSE(editor.quitRequested);
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(platform.saveQuestions.at(0).first, TEXTURE_WINDOW);
    UndoChange(shell);  // nothing unsaved: the close box asks as before
    platform.answers = {true};
    OnCloseRequest(shell, MAIN_WINDOW);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_TRUE(editor.quitRequested);
}

TEST_F(UnsavedChanges, OpenAndNewAskAndCancelKeepsTheDocument) {
    const auto before = Documents(shell);
    for (int command : {CMD_NEW_OBJECT, CMD_OPEN_OBJECT}) {
        platform.saveAnswers = {SaveAnswer::Cancel};
        RunCommand(shell, command);
        EXPECT_TRUE(Documents(shell) == before);
        EXPECT_TRUE(platform.fileRequests.empty());
    }
    platform.saveAnswers = {SaveAnswer::Discard};
    RunCommand(shell, CMD_NEW_OBJECT);
    EXPECT_EQ(object.vertexCount, 0u);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_EQ(platform.saveQuestions.size(), 3u);
}

}  // namespace
}  // namespace gv
