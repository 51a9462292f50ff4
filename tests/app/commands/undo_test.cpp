/*
 * Tests the shared undo history of the object, texture and vehicle documents, along with the
 * unsaved marks and save questions that depend on it. The history compares the live documents with
 * the state it last knew, so a test either runs a command or edits a field and calls RecordChange,
 * then checks that undo and redo bring back exact bytes. ResetHistory makes the present state the
 * new starting point and has to follow any preparation that should not count as a step. The later
 * tests queue answers on the fake platform and check that no command throws unsaved work away
 * unasked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <span>
#include <type_traits>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/open_files.h"
#include "app/dialogs/dialog_test_support.h"
#include "app/tools/tool_fixture.h"
#include "app/virtual_keys.h"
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
    // The two triangles share the diagonal from a to c. The order at the end matters: the object's
    // derived data is refreshed first, then the history takes this state as its start, so nothing
    // of the building can be undone.
    Undo() {
        const uint32_t a = Vertex(-40, -40), b = Vertex(40, -40), c = Vertex(40, 40), d = Vertex(-40, 40);
        test::AddTriangle(object, a, b, c);
        test::AddTriangle(object, a, c, d);
        // The factor 7 is odd, so the values run through all 256 indexes before they repeat: texel
        // 37 gets 259 - 256 = 3. Painting over such a pattern shows up almost anywhere.
        for (size_t i = 0; i < editor.texture.texels.size(); ++i) editor.texture.texels[i] = uint8_t(i * 7);
        editor.vehicle = *test::MakeVehicle({{F(0), F(0), F(0)}, {F(1), F(0), F(0)}, {F(0), F(1), F(0)}},
                                            {test::Link(0, 1), test::Link(1, 2)});
        editor.vehicle.atomFaces[0] = {0, 1, 2};
        editor.vehicle.atomFaceCount = 1;
        refreshObject(object, shell.messages);
        ResetHistory(shell.history, LiveDocuments(shell));
        Draw();
    }

    // Gives the text now on the Undo menu item. It is a reference into the platform's table, so a
    // caller that wants to compare it later has to take a copy.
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
    // This step stays in the history for the whole test. That is why the cases compare with the
    // number of applied steps instead of expecting one.
    RunCommand(shell, CMD_PLACE_Z);  // texture points that span the texture
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // The previous case left its own selection behind, and a command would act on that as
        // well.
        RunCommand(shell, CMD_SELECT_NONE);
        for (int command : c.prepare) RunCommand(shell, command);
        const auto before = Documents(shell);
        const auto countsBefore = Counts(editor);
        const size_t steps = shell.history.applied;
        RunCommand(shell, c.command);
        const auto after = Documents(shell);
        const auto countsAfter = Counts(editor);
        // "applied" counts the steps in effect, while the step list can also hold undone ones.
        // Each case ends with an undo, so the next command replaces that waiting step and the list
        // need not grow.
        ASSERT_EQ(shell.history.applied, steps + 1);
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        EXPECT_EQ(Counts(editor), countsBefore);
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_TRUE(Documents(shell) == after);
        EXPECT_EQ(Counts(editor), countsAfter);
        // The redo above left the command done. Undoing it again gives the next case the same
        // faces, texels and atoms to work on.
        UndoChange(shell);
    }
}

// The bytes of some fields, to see a part of a record apart from the history's
// own idea of where the documents live.
template <class... Parts>
std::string Bytes(const Parts&... parts) {
    std::string bytes;
    const auto add = [&bytes](const auto& part) {
        using T = std::decay_t<decltype(part)>;
        if constexpr (std::is_same_v<T, std::string>) bytes += part;
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) bytes.append(part.begin(), part.end());
        else bytes.append(reinterpret_cast<const char*>(&part), sizeof part);
    };
    (add(parts), ...);
    return bytes;
}

TEST_F(Undo, EveryPartOfTheDocumentsIsUndoneAndRedone) {
    struct Case {
        const char* part;
        std::function<void(Editor&)> edit;
        std::function<std::string(const Editor&)> probe;  // what the edit changed
    };
    // Each case changes a single part directly in the record, with no command, so RecordChange has
    // to find the change by comparing. The probe reads the same part without asking the history: a
    // field outside its regions would look unchanged in Documents but not in the probe.
    const Case cases[] = {
        {"vertex", [](Editor& e) { e.object.vertices[1].x += FIXED_ONE; },
         [](const Editor& e) { return Bytes(e.object.vertices[1]); }},
        {"object flags", [](Editor& e) { e.object.flags ^= WHEEL_VERTICES; },
         [](const Editor& e) { return Bytes(e.object.flags); }},
        {"shadow corner", [](Editor& e) { e.object.shadow.shadowSt[2].s = 0.25f; },
         [](const Editor& e) { return Bytes(e.object.shadow); }},
        {"shadow width", [](Editor& e) { e.object.shadow.shadowWidth = 3.5f; },
         [](const Editor& e) { return Bytes(e.object.shadow); }},
        {"relative vertex",
         [](Editor& e) {
             e.object.relativeVertices[0] = {1, 0, 1, 2, F(1), F(2), F(3)};
             e.object.relativeVertexCount = 1;
         },
         [](const Editor& e) { return Bytes(e.object.relativeVertices[0], e.object.relativeVertexCount); }},
        {"texture name grows", [](Editor& e) { e.object.textureName = "a texture name longer than one block.pcx"; },
         [](const Editor& e) { return Bytes(e.object.textureName); }},
        {"palette", [](Editor& e) { e.texture.palette[300] ^= 0xFF; },
         [](const Editor& e) { return Bytes(e.texture.palette); }},
        {"texel", [](Editor& e) { e.texture.texels[40000] ^= 1; },
         [](const Editor& e) { return Bytes(e.texture.texels); }},
        {"texture size",
         [](Editor& e) {
             e.texture.width = 64;
             e.texture.height = 32;
             // The vector shrinks from 65536 to 2048 texels along with the two sizes. Undo
             // therefore has to bring back the length of the region as well as its bytes.
             e.texture.texels.assign(64 * 32, 5);
         },
         [](const Editor& e) { return Bytes(e.texture.width, e.texture.height, e.texture.texels); }},
        {"atom", [](Editor& e) { e.vehicle.atoms[2].z += FIXED_ONE; },
         [](const Editor& e) { return Bytes(e.vehicle.atoms[2]); }},
        {"link", [](Editor& e) { e.vehicle.links[1].force = FIXED_ONE / 2; },
         [](const Editor& e) { return Bytes(e.vehicle.links[1]); }},
        {"atom face", [](Editor& e) { e.vehicle.atomFaces[0] = {2, 1, 0}; },
         [](const Editor& e) { return Bytes(e.vehicle.atomFaces[0]); }},
        {"dirt triangle",
         [](Editor& e) {
             // A triangle counts in three places: its own record, the vehicle's total and the
             // count of the atom it belongs to. The probe reads all three, so a step that restored
             // just some of them would fail.
             e.vehicle.dirtTriangles[0] = {F(1), F(2), F(3), F(4), F(5), F(6)};
             e.vehicle.dirtTriangleCount = 1;
             e.vehicle.atoms[0].dirtCount = 1;
         },
         [](const Editor& e) {
             return Bytes(e.vehicle.dirtTriangles[0], e.vehicle.dirtTriangleCount, e.vehicle.atoms[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const auto before = Documents(shell);
        // Taken before the edit, this is the value the undo must give back; "is" below is the one
        // for the redo.
        const std::string was = c.probe(editor);
        c.edit(editor);
        const auto after = Documents(shell);
        const std::string is = c.probe(editor);
        RecordChange(shell, c.part);
        ASSERT_EQ(UndoText(), std::string("&Undo ") + c.part);
        // It is enough that one document is marked, since the table mixes parts of all three.
        EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT) || HasUnsavedChanges(shell, TEXTURE_DOCUMENT) ||
                    HasUnsavedChanges(shell, VEHICLE_DOCUMENT));
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        EXPECT_EQ(c.probe(editor), was);
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_TRUE(Documents(shell) == after);
        EXPECT_EQ(c.probe(editor), is);
        // Ends each case with its edit undone, so that the next one starts from the fixture's
        // state.
        ASSERT_TRUE(UndoChange(shell));
    }
}

// Each window's title marks the unsaved changes of its own documents.
TEST_F(Undo, TitlesMarkTheDocumentsOfTheirWindow) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);  // texture points to paint through
    // Placing the texture points changed the object. The reset makes that the saved state, or the
    // main window would carry a star before the first case.
    ResetHistory(shell.history, LiveDocuments(shell));
    // These are the titles without the mark. The star is added to them and taken off again as the
    // documents change.
    SetWindowTitle(shell, MAIN_WINDOW, "car");
    SetWindowTitle(shell, TEXTURE_WINDOW, "car.pcx");
    const struct {
        int command;
        const char* main;
        const char* texture;
    } cases[] = {
        {CMD_FLIP_X, "car *", "car.pcx"},
        {CMD_DELETE_ATOM, "car *", "car.pcx"},
        {CMD_PAINT_POLYGONS, "car", "car.pcx *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RunCommand(shell, c.command);
        EXPECT_EQ(platform.titles[MAIN_WINDOW], c.main);
        EXPECT_EQ(platform.titles[TEXTURE_WINDOW], c.texture);
        RunCommand(shell, CMD_UNDO);
        EXPECT_EQ(platform.titles[MAIN_WINDOW], "car");
        EXPECT_EQ(platform.titles[TEXTURE_WINDOW], "car.pcx");
    }
}

// A gesture's step is named after the menu item of its mode and variant.
TEST_F(Undo, GesturesAreNamedAfterTheirModesItem) {
    // No gesture is made here: the name follows from the mode and variant alone. An empty name is
    // expected where the pair has no item, as for variant 0 of the create mode.
    const struct {
        int mode, variant;
        const char* name;
    } cases[] = {
        {MODE_SELECT, 0, "Select"},      {MODE_PAINT, 2, "Paint"},        {MODE_CREATE, 1, "Sprite"},
        {MODE_CREATE, 3, "Face"},        {MODE_VEHICLE, 1, "Vertices"},   {MODE_VEHICLE, 3, "Faces"},
        {MODE_OBJECT, 1, "Weld vertices"}, {MODE_OBJECT, 4, "Hard edge"}, {MODE_OBJECT, 5, ""},
        {MODE_CREATE, 0, ""},            {MODE_SHADOW, 3, "Shadow"},
    };
    for (const auto& c : cases) {
        editor.interactionMode = c.mode;
        editor.toolVariant = c.variant;
        EXPECT_EQ(GestureName(editor), c.name) << c.mode << " " << c.variant;
    }
}

// A half-made face must not join vertices that the undo took away.
TEST_F(Undo, UndoDropsAHalfDonePick) {
    RunCommand(shell, CMD_SELECT_ALL);
    // Doubles the four vertices, so numbers 4 to 7 exist only through this step.
    RunCommand(shell, CMD_DUPLICATE_VERTICES);
    Draw();
    RunCommand(shell, CMD_CREATE_FACE);
    // Vertex 5 is one of the duplicates and the first pick of a face. The undo removes it, so the
    // pick must be forgotten too, or the next clicks would finish a face on a vertex that is gone.
    ClickVertex(5);
    ASSERT_EQ(editor.toolStep, 1);
    RunCommand(shell, CMD_UNDO);
    EXPECT_EQ(object.vertexCount, 4u);
    EXPECT_EQ(editor.toolStep, 0);
}

// The counts of the status bar follow the selection as it is after an undo,
// also where the step restored only a part of the selection table.
TEST_F(Undo, CountsAfterAnUndoFollowTheSelectionMadeSince) {
    // With the fixture's two triangles this makes 72 faces, and index 71 is the last of them. The
    // table is then long enough for face 0 and the deleted face to lie far apart in the selection.
    for (int i = 0; i < 70; ++i) test::AddTriangle(object, 0, 1, 2);
    countFaces(object, shell.messages);
    ResetHistory(shell.history, LiveDocuments(shell));
    object.faceSelected[71] = 1;
    RunCommand(shell, CMD_DELETE_FACES);
    ASSERT_EQ(object.stats.faceCount, 71);
    // Written straight into the table after the delete, so the step knows nothing of it. The undo
    // brings back the mark of face 71 and must leave this one, which gives two selected faces;
    // counts saved with the step would say one.
    object.faceSelected[0] = 1;  // a click far from the deleted face
    RunCommand(shell, CMD_UNDO);
    EXPECT_EQ(object.stats.faceCount, 72);
    EXPECT_EQ(object.stats.selectedFaceCount, 2);
}

// A region that changes size in one step and keeps it in the next: each
// step must bring back the name of its own time.
TEST_F(Undo, ATextureNameThatGrowsAndShrinksComesBackAtEachStep) {
    // The lengths are 7, 154, 5, 5 and 0, so the steps cover a name that grows, one that shrinks,
    // one replaced at the same length and one that is emptied.
    const std::vector<std::string> names = {"car.pcx", std::string(150, 'w') + ".pcx", "b.pcx", "c.pcx", ""};
    for (const std::string& name : names) {
        object.textureName = name;
        // Each step raises y by one, so the undo can be checked on a region of fixed size next to
        // the one that changes length.
        object.vertices[0].y += FIXED_ONE;  // another region of the same step
        RecordChange(shell, "Name");
    }
    // Stops before the first step, whose earlier name is not in the list. After the first undo i
    // is 4, the name is "c.pcx" and y is -40 + 4 = -36.
    for (size_t i = names.size() - 1; i > 0; --i) {
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_EQ(object.textureName, names[i - 1]);
        EXPECT_EQ(object.vertices[0].y, F(-40) + Fixed16(i) * FIXED_ONE);
    }
    // The redo starts from the first name, which was never undone, so the list is read from its
    // second entry.
    for (const std::string& name : std::span(names).subspan(1)) {
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_EQ(object.textureName, name);
    }
}

TEST_F(Undo, TextureNameTypedInObjectPropertiesIsAStep) {
    object.textureName = "old.pcx";
    // The old name is set directly, so the reset keeps it from becoming part of the step that the
    // dialog makes.
    ResetHistory(shell.history, LiveDocuments(shell));
    RunCommand(shell, CMD_OBJECT_PROPERTIES);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    Field(platform.openDialogs[0], 1016).text = "a/much/longer/folder/new.bmx";
    platform.Act(0, {ID_OK});
    EXPECT_EQ(UndoText(), "&Undo Object properties");
    RunCommand(shell, CMD_UNDO);
    EXPECT_EQ(object.textureName, "old.pcx");
    RunCommand(shell, CMD_REDO);
    EXPECT_EQ(object.textureName, "a/much/longer/folder/new.bmx");
}

TEST_F(Undo, ShadowCornersDraggedInShadowModeAreAStep) {
    RunCommand(shell, CMD_MODE_SHADOW);
    const ShadowProperties before = object.shadow;
    EnterTextureWindow(21, 53);
    // Press, drag and release are separate turns of the input loop. The step is complete with the
    // turn that reports no button.
    Turn(TEXTURE_WINDOW, 21, 53, BUTTON_LEFT);  // near the third corner
    Turn(TEXTURE_WINDOW, 23, 55, BUTTON_LEFT);
    Turn(TEXTURE_WINDOW, 23, 55, 0);
    // Corner coordinates are fractions of the texture, so 23 of 256 texels is about 0.0898.
    ASSERT_FLOAT_EQ(object.shadow.shadowSt[2].s * 256, 23);
    EXPECT_EQ(UndoText(), "&Undo Shadow");
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    RunCommand(shell, CMD_UNDO);
    // Exact equality is right for these floats, because an undo puts back the stored value and
    // does not move the corner by the opposite distance.
    EXPECT_EQ(object.shadow.shadowSt[2].s, before.shadowSt[2].s);
    EXPECT_EQ(object.shadow.shadowSt[2].t, before.shadowSt[2].t);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
}

// A selection made between two steps is the one the later step's undo
// comes back to, not the one of the earlier step.
TEST_F(Undo, UndoReturnsToTheSelectionJustBeforeTheStep) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_FLIP_X);
    RunCommand(shell, CMD_SELECT_NONE);
    RunCommand(shell, CMD_VERTICES_ALL);  // vertices only: the transforms move them
    // Taken after the selection commands, this includes the selection the undo has to come back
    // to. The step count below shows that those commands added no step of their own.
    const auto beforeFlipY = Documents(shell);
    ASSERT_EQ(shell.history.steps.size(), 1u);
    RunCommand(shell, CMD_FLIP_Y);
    RunCommand(shell, CMD_UNDO);
    EXPECT_TRUE(Documents(shell) == beforeFlipY);
    EXPECT_EQ(object.stats.selectedFaceCount, 0);
}

TEST_F(Undo, ADocumentReplacedWhileRedoStepsRemainKeepsTheOthersRedo) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);  // the texture
    RunCommand(shell, CMD_FLIP_X);          // the object
    RunCommand(shell, CMD_FLIP_Y);
    // Inside the fixture the plain name Vertex is the helper that adds a vertex, so the type needs
    // its namespace.
    const gv::Vertex flippedTwice = object.vertices[0];
    RunCommand(shell, CMD_UNDO);  // Flip Y waits to be redone
    // Removes the one painting step from the middle of the history. The count of applied steps has
    // to shrink with it, or the redo would take the wrong step.
    RunCommand(shell, CMD_NEW_TEXTURE);
    EXPECT_EQ(platform.itemTexts[CMD_REDO], "R&edo Flip Y");
    EXPECT_FALSE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    const std::vector<uint8_t> newTexture = editor.texture.texels;
    ASSERT_TRUE(RedoChange(shell));
    EXPECT_EQ(object.vertices[0].x, flippedTwice.x);
    EXPECT_EQ(object.vertices[0].y, flippedTwice.y);
    // The flip is redone on the object alone and must not bring texels of the old texture into the
    // new one.
    EXPECT_EQ(editor.texture.texels, newTexture);
    EXPECT_FALSE(RedoChange(shell));
    // The painting's bytes no longer count against the history's bound.
    size_t bytes = 0;
    // The total is added up afresh, since a step dropped from the middle has to be subtracted from
    // the running total too. If it were not, the limit would be reached too early.
    for (const HistoryStep& step : shell.history.steps) bytes += step.Bytes();
    EXPECT_EQ(shell.history.bytes, bytes);
    // Back through both flips and the placing; the painting left with the old texture.
    EXPECT_TRUE(UndoChange(shell));
    EXPECT_TRUE(UndoChange(shell));
    // Two undos went back through the flips. What comes next is the placing, although the painting
    // was done after it.
    EXPECT_EQ(UndoText(), "&Undo Z");  // Texture > Place > Z
    EXPECT_EQ(editor.texture.texels, newTexture);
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
    // The triangles were selected before the delete, and the step carries that selection, so both
    // the faces and their marks return.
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
    // Eight more turns with the button held, from x = 152 to 173, each able to paint. A step for
    // every turn would leave several in the history where one is expected.
    for (int x = 152; x < 175; x += 3) Turn(MAIN_WINDOW, x, 130, BUTTON_LEFT);
    Turn(MAIN_WINDOW, 175, 130, 0);
    // Makes sure that the stroke hit the object; with nothing painted the checks below would have
    // no step to look at.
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
        // The documents compared here include the hidden marks, so they must differ although the
        // file counts as unchanged.
        ASSERT_FALSE(after == before);
        EXPECT_EQ(UndoText(), "&Undo " + CommandName(c.command));
        EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        ASSERT_TRUE(RedoChange(shell));
        EXPECT_TRUE(Documents(shell) == after);
        EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        // Shows everything and clears the selection, since the next case begins with a select
        // command and expects all of the object within its reach.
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
        // Vertex 3 is in none of the pick lists. Its mark is the selection that must come back,
        // and the marks on the picks are what must not.
        object.vertexSelected[3] = 1;
        RunCommand(shell, c.command);
        // Taken after the tool is chosen, so that what the command itself does to the selection is
        // not expected back from the undo.
        const auto before = Documents(shell);
        const size_t steps = shell.history.applied;
        // The last pick completes the gesture, so the whole list gives one step and not one for
        // each click.
        for (uint32_t v : c.picks) ClickVertex(v);
        ASSERT_EQ(shell.history.applied, steps + 1);
        ASSERT_TRUE(UndoChange(shell));
        EXPECT_TRUE(Documents(shell) == before);
        // Undo has changed the geometry, and the next case clicks on vertices as they are drawn.
        Draw();
    }
}

// Keys act a turn at a time: a nudge is its own step at once, so the title
// and the close box know of it.
TEST_F(Undo, ANudgeFromTheKeysIsAStepOfItsOwnTurn) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    ResetHistory(shell.history, LiveDocuments(shell));
    EnterTextureWindow(100, 100);
    const auto before = Documents(shell);
    // The keys are only noted here; the Turn that follows acts on them and records the step, with
    // no button pressed and no key released.
    OnKeyDown(input, VK_CONTROL);
    OnKeyDown(input, VK_RIGHT);
    Turn(TEXTURE_WINDOW, 100, 100, 0);
    ASSERT_FALSE(Documents(shell) == before);
    EXPECT_EQ(shell.history.steps.size(), 1u);
    // Texture points are stored with the faces, so a nudge in the texture window leaves the object
    // unsaved and not the texture.
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    OnKeyUp(input, VK_CONTROL);
    platform.saveAnswers = {SaveAnswer::Cancel};
    OnCloseRequest(shell, TEXTURE_WINDOW);
    EXPECT_EQ(platform.saveQuestions.size(), 1u);
    RunCommand(shell, CMD_UNDO);
    EXPECT_TRUE(Documents(shell) == before);
}

TEST_F(Undo, DialogsAreStepsModalOnOkModelessPerChange) {
    const auto before = Documents(shell);
    // The modal dialog is answered while its command runs, so the typing must be queued first. The
    // other dialog stays open, and the test acts on it afterwards.
    platform.dialogAnswers.push_back(test::Typing({{1000, "5"}}));
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_MOVE_VERTICES);
    ASSERT_EQ(shell.history.steps.size(), 1u);
    RunCommand(shell, CMD_LOD_REDUCTION);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    test::Click(platform.openDialogs[0], 1003, false);  // not only edges
    test::Type(platform.openDialogs[0], 1000, "100000");  // a weld of everything
    platform.Act(0, {1});                                // Weld
    // The open dialog makes its step when Weld is pressed, without being closed.
    EXPECT_EQ(shell.history.steps.size(), 2u);
    UndoChange(shell);
    UndoChange(shell);
    // The undos return to the selection in force just before the first step, which was everything.
    // Clearing it matches the start, where nothing was selected.
    RunCommand(shell, CMD_SELECT_NONE);
    EXPECT_TRUE(Documents(shell) == before);
}

TEST_F(Undo, HistoryDropsTheOldestStepsPastItsBound) {
    RunCommand(shell, CMD_SELECT_ALL);
    shell.history.limit = 1;  // smaller than any step: only the newest stays
    RunCommand(shell, CMD_FLIP_X);
    RunCommand(shell, CMD_FLIP_Y);
    const auto beforeLast = Documents(shell);
    // Each new step pushes out the one before it. The newest is kept although it alone exceeds the
    // limit, so the last command can still be undone.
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
    // The texels alone are 65536 bytes, so a step that stored whole tables could not stay below
    // this bound.
    EXPECT_LT(shell.history.bytes, 1024u);
}

TEST_F(Undo, UnsavedStateFollowsSaveUndoAndRedo) {
    test::TempFolder folder;
    const std::string path = folder / "car.obx";
    // Path and extension are both set, as they would be after a dialog; with them Save writes to
    // the path without asking for a file.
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
    // The yes is for the question Save puts before it writes.
    platform.answers.push_back(true);
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_EQ(platform.titles[MAIN_WINDOW], "car");
    // The saved state is a place in the history, not a flag cleared by saving: undoing past it
    // makes the object differ from its file, and redoing returns to it.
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
    // The file is written before anything else is changed, so the object can be opened from it
    // later.
    ASSERT_TRUE(WriteFileAtomically(path, EncodeObx(object)));
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);
    platform.fileChoices.push_back(FileChoice{path, 1});
    // Placing the texture points left the object unsaved, so the open asks about it first.
    platform.saveAnswers.push_back(SaveAnswer::Discard);
    RunCommand(shell, CMD_OPEN_OBJECT);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_TRUE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
    // The placing went with the old object. The painting belongs to the texture and stays, and it
    // can still be undone.
    ASSERT_EQ(shell.history.steps.size(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Paint Polygons");
}

// A file that cannot be read takes nothing away: not the documents, not a
// step of their history, not their unsaved marks.
TEST_F(Undo, AFailedOpenOrMergeLeavesTheDocumentsAndTheirHistory) {
    test::TempFolder folder;
    for (const char* name : {"bad.obx", "bad.pcx", "bad.vhx"}) std::ofstream(folder / name) << "not what it says";
    RunCommand(shell, CMD_SELECT_ALL);
    // Placing, painting and deleting an atom give each of the three documents an unsaved change,
    // which every case below has to leave in place.
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);
    RunCommand(shell, CMD_DELETE_ATOM);
    RunCommand(shell, CMD_FLIP_X);
    RunCommand(shell, CMD_UNDO);  // one step to redo as well
    const auto documents = Documents(shell);
    // Four steps are held and three are applied, as the flip is undone. Both numbers are kept
    // because a failed open could drop the waiting redo without touching the rest.
    const size_t steps = shell.history.steps.size(), applied = shell.history.applied;
    const auto titles = platform.titles;
    const auto undoText = UndoText(), redoText = platform.itemTexts[CMD_REDO];

    const struct {
        const char* what;
        std::function<void()> read;
    } cases[] = {
        {"Open Object", [&] { platform.fileChoices.push_back(FileChoice{folder / "bad.obx", 1}); RunCommand(shell, CMD_OPEN_OBJECT); }},
        {"Merge Object", [&] { platform.fileChoices.push_back(FileChoice{folder / "bad.obx", 1}); RunCommand(shell, CMD_MERGE_OBJECT); }},
        {"Open Texture", [&] { platform.fileChoices.push_back(FileChoice{folder / "bad.pcx", 1}); RunCommand(shell, CMD_OPEN_TEXTURE); }},
        {"Open Vehicle", [&] { platform.fileChoices.push_back(FileChoice{folder / "bad.vhx", 8}); RunCommand(shell, CMD_OPEN_VEHICLE); }},
        {"a drop", [&] { OpenFiles(shell, std::vector<std::string>{folder / "bad.obx", folder / "bad.pcx", folder / "bad.vhx"}); }},
        {"Recent Files", [&] {
             editor.settings.recentFiles = {folder / "bad.obx"};
             RunCommand(shell, CMD_RECENT_FILE_1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        // A drop of three files can ask about three documents. The list is assigned and not added
        // to, so answers that a case did not need do not reach the next one.
        platform.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Discard, SaveAnswer::Discard};
        c.read();
        // Shows that the bad file was in fact tried; a command that stopped earlier would leave
        // the documents alone too.
        EXPECT_FALSE(platform.messages.empty());
        EXPECT_TRUE(Documents(shell) == documents);
        EXPECT_EQ(shell.history.steps.size(), steps);
        EXPECT_EQ(shell.history.applied, applied);
        for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT})
            EXPECT_TRUE(HasUnsavedChanges(shell, document)) << int(document);
        EXPECT_EQ(platform.titles, titles);
        EXPECT_EQ(UndoText(), undoText);
        EXPECT_EQ(platform.itemTexts[CMD_REDO], redoText);
    }
    // The history still leads back to the start.
    while (UndoChange(shell)) {
    }
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT) || HasUnsavedChanges(shell, TEXTURE_DOCUMENT) ||
                 HasUnsavedChanges(shell, VEHICLE_DOCUMENT));
}

// The questions before unsaved work is thrown away.
class UnsavedChanges : public Undo {
protected:
    // Gives the object a path where no file exists yet and one unsaved flip. Each test built on
    // this starts with a question due, and can tell from the disk whether a save took place.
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
    // Cancel must stop the exit itself, not just the save.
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
    // Two questions follow each other here: the first offers to save, the second is the one Save
    // puts itself. Refusing the second means that the work is still unsaved, so the exit is called
    // off.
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
    // The unsaved flip belongs to the object, but the question appears over the window whose close
    // box was used.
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
        // The question comes before the file dialog, so a cancelled Open must not have shown one.
        EXPECT_TRUE(platform.fileRequests.empty());
    }
    platform.saveAnswers = {SaveAnswer::Discard};
    RunCommand(shell, CMD_NEW_OBJECT);
    EXPECT_EQ(object.vertexCount, 0u);
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    // One question for each of the two cancelled commands and one for the discarded object.
    EXPECT_EQ(platform.saveQuestions.size(), 3u);
}

// Each document's question names its own file and saves it as its menu
// would: with a dialog where no file is known yet.
TEST_F(Undo, EachDocumentIsAskedAboutByItsOwnFile) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    ResetHistory(shell.history, LiveDocuments(shell));
    // The paths are set without extensions, the state of files not named by a dialog. Saving
    // therefore goes through Save As, while the question can still show the file's name.
    editor.texturePath = "/paint/truck.pcx";  // opened at start: no texture dialog has named it
    editor.vehiclePath = "/cars/truck.vhx";
    const struct {
        int change;
        const char* question;
        const char* saveTitle;
    } cases[] = {
        {CMD_FLIP_X, "Save changes to Untitled?", "Save Object As"},
        {CMD_PAINT_POLYGONS, "Save changes to truck.pcx?", "Save Texture As"},
        {CMD_DELETE_ATOM, "Save changes to truck.vhx?", "Save Vehicle As"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        RunCommand(shell, c.change);
        for (bool closeBox : {false, true}) {
            platform.saveQuestions.clear();
            platform.fileRequests.clear();
            // No file choice is queued, so the Save As dialog is cancelled. The document stays
            // unsaved, and the second pass through the close box finds the same change to ask
            // about.
            platform.saveAnswers = {SaveAnswer::Save};  // and then cancel the file dialog
            if (closeBox) OnCloseRequest(shell, MAIN_WINDOW);
            else RunCommand(shell, CMD_EXIT);
            EXPECT_FALSE(editor.quitRequested);
            ASSERT_EQ(platform.saveQuestions.size(), 1u);
            EXPECT_EQ(platform.saveQuestions[0].second, c.question);
            ASSERT_EQ(platform.fileRequests.size(), 1u);
            EXPECT_EQ(platform.fileRequests[0].title, c.saveTitle);
        }
        // Takes back the change, so that the next case has one unsaved document and one question.
        RunCommand(shell, CMD_UNDO);
    }
    EXPECT_TRUE(platform.questions.empty());  // never "Are you sure?" over unsaved work
}

// A save that fails keeps the document unsaved, so that the next question
// is still asked.
TEST_F(UnsavedChanges, AFailedSaveLeavesTheDocumentUnsaved) {
    // The fixture left just the object unsaved. These commands add the texture and the vehicle, so
    // that each save below has something to lose.
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);
    RunCommand(shell, CMD_DELETE_ATOM);
    const std::string gone = folder / "gone";  // a folder that does not exist
    const struct {
        const char* what;
        DocumentKind document;
        std::function<void()> save;
    } cases[] = {
        {"Save Object", OBJECT_DOCUMENT,
         [&] {
             // The path lies in the missing folder and the yes lets Save go ahead, so the failure
             // comes from writing and not from an answer.
             editor.objectPath = gone + "/car.obx";
             platform.answers = {true};
             RunCommand(shell, CMD_SAVE_OBJECT);
         }},
        {"Save Object As", OBJECT_DOCUMENT,
         [&] {
             platform.fileChoices.push_back(FileChoice{gone + "/car.geo", 1});
             RunCommand(shell, CMD_SAVE_OBJECT_AS);
         }},
        {"Save Texture As", TEXTURE_DOCUMENT,
         [&] {
             platform.fileChoices.push_back(FileChoice{gone + "/car.pcx", 1});
             RunCommand(shell, CMD_SAVE_TEXTURE_AS);
         }},
        {"Save Vehicle As", VEHICLE_DOCUMENT,
         [&] {
             platform.fileChoices.push_back(FileChoice{gone + "/car.vhx", 8});
             RunCommand(shell, CMD_SAVE_VEHICLE_AS);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        c.save();
        EXPECT_FALSE(platform.messages.empty());
        // Checked right after the failure: clearing the mark before the write had succeeded would
        // let the next exit drop the work unasked.
        EXPECT_TRUE(HasUnsavedChanges(shell, c.document));
    }
    EXPECT_TRUE(platform.titles[MAIN_WINDOW].ends_with(" *"));
    EXPECT_TRUE(platform.titles[TEXTURE_WINDOW].ends_with(" *"));
}

TEST_F(UnsavedChanges, MergeAddsToTheUnsavedObjectWithoutAsking) {
    const std::string wheel = folder / "wheel.obx";
    // The object is merged with a copy of itself, so its 4 vertices become 8, and the undo has to
    // bring the count back to 4.
    ASSERT_TRUE(WriteFileAtomically(wheel, EncodeObx(object)));
    platform.fileChoices.push_back(FileChoice{wheel, 1});
    RunCommand(shell, CMD_MERGE_OBJECT);
    // A merge adds to the document and discards nothing, so there is nothing to ask about.
    EXPECT_TRUE(platform.saveQuestions.empty());
    EXPECT_EQ(object.vertexCount, 8u);
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    EXPECT_EQ(UndoText(), "&Undo Merge Object");
    RunCommand(shell, CMD_UNDO);
    EXPECT_EQ(object.vertexCount, 4u);
}

// Every command that throws a document away asks first while it has
// unsaved changes, and Cancel keeps it and asks for no file.
TEST_F(Undo, EveryNewAndOpenAsksBeforeItsDocumentGoes) {
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_PLACE_Z);
    RunCommand(shell, CMD_PAINT_POLYGONS);
    RunCommand(shell, CMD_DELETE_ATOM);
    const auto before = Documents(shell);
    const struct {
        int command;
        DocumentKind document;
    } cases[] = {
        {CMD_NEW_OBJECT, OBJECT_DOCUMENT},   {CMD_OPEN_OBJECT, OBJECT_DOCUMENT},
        {CMD_NEW_TEXTURE, TEXTURE_DOCUMENT}, {CMD_OPEN_TEXTURE, TEXTURE_DOCUMENT},
        {CMD_NEW_VEHICLE, VEHICLE_DOCUMENT}, {CMD_OPEN_VEHICLE, VEHICLE_DOCUMENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        platform.saveQuestions.clear();
        platform.saveAnswers = {SaveAnswer::Cancel};
        RunCommand(shell, c.command);
        // All three documents are unsaved here, yet one question is expected: a command asks about
        // the document it replaces and leaves the other two out.
        EXPECT_EQ(platform.saveQuestions.size(), 1u);
        EXPECT_TRUE(Documents(shell) == before);
        EXPECT_TRUE(platform.fileRequests.empty());
        EXPECT_TRUE(HasUnsavedChanges(shell, c.document));
    }
}

}  // namespace
}  // namespace gv
