/*
 * Runs the editor's tool dialogs through shell commands on a scripted platform and checks what
 * they do to vertices, atoms, camera and highlight. A modal dialog is played by an answer queued
 * in dialogAnswers before its command runs; with none queued it counts as cancelled. A modeless
 * dialog waits in openDialogs, where a test changes its fields by numeric id and passes button ids
 * to Act, which returns true when the dialog closed. Closing shifts the later dialogs down one
 * index.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/dialogs/dialog_test_support.h"
#include "edit/vertex_transforms.h"
#include "model/message_texts.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Typing;

// GoogleTest builds a new fixture for each test, so queued answers, open dialogs and edits to the
// object do not carry over from one test to the next.
class ToolDialogs : public ::testing::Test {
protected:
    // Three vertices, two of them selected, and a sprite of radius 1 on the third.
    void SetUp() override {
        test::AddVertex(object, F(1), F(2), F(3));
        test::AddVertex(object, F(3), F(4), F(5));
        test::AddVertex(object, F(-7), 0, 0);
        test::AddSprite(object, 2, 0, F(1));
        // Vertices 0 and 1 put the selection's centre at (2, 3, 4), on which the resize and rotate
        // numbers rest. Vertex 2 stays unselected to show what a command must leave alone.
        object.vertexSelected[0] = object.vertexSelected[1] = 1;
    }
    // The platform copies a form before its answer runs, so this shows the fields as the dialog
    // opened, not as typed. At least one modal dialog must have run, since back() on an empty
    // vector is undefined.
    const DialogForm& LastRun() { return platform.dialogsRun.back(); }

    // Must stay the first member: the references below bind to parts of it, and members are
    // initialised in the order of declaration.
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    ObjectRecord& object = editor.object;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

// A field that does not start with a number takes the field before it; the
// first field has none before it and moves nothing.
TEST_F(ToolDialogs, OffsetMovesTheSelectedVerticesByTheDecimals) {
    const struct {
        const char* x;
        const char* y;
        const char* z;
        // The expected move, not a position: the cases run one after another on the same object,
        // so its coordinates add up.
        Vec3Fix by;
    } cases[] = {
        {"1.5", "2", "-0.25", {F(1.5), F(2), F(-0.25)}},
        {"1.5", "none", "-0.25", {F(1.5), F(1.5), F(-0.25)}},
        {"-1", "0.5 units", "", {F(-1), F(0.5), F(0.5)}},
        {"3", "x", "y", {F(3), F(3), F(3)}},
        {"none", "", "2", {0, 0, F(2)}},
        {"", "", "", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "|" + c.y + "|" + c.z);
        const Vertex before = object.vertices[0];
        // Fields 1000 to 1002 are X, Y and Z. With "-1", "0.5 units" and an empty Z, the leading
        // 0.5 counts for Y and Z then takes it over, giving (-1, 0.5, 0.5).
        platform.dialogAnswers.push_back(Typing({{1000, c.x}, {1001, c.y}, {1002, c.z}}));
        RunCommand(shell, CMD_MOVE_VERTICES);
        EXPECT_EQ(LastRun().caption, "Offset");
        EXPECT_EQ(TextOf(LastRun(), 1000), "0");
        EXPECT_EQ(object.vertices[0].x - before.x, c.by.x);
        EXPECT_EQ(object.vertices[0].y - before.y, c.by.y);
        EXPECT_EQ(object.vertices[0].z - before.z, c.by.z);
    }
    EXPECT_EQ(object.vertices[2].x, F(-7));  // not selected
    const Fixed16 x = object.vertices[0].x;
    // The false leaves the dialog without OK, so the 5 typed into X must not reach the vertex.
    platform.dialogAnswers.push_back(Typing({{1000, "5"}}, false));
    RunCommand(shell, CMD_MOVE_VERTICES);
    EXPECT_EQ(object.vertices[0].x, x);
}

TEST_F(ToolDialogs, ResizeObjectScalesAboutTheSelectionCentreAndRadiiOnlyWhenAsked) {
    // Both rounds work on the same object, so the second one doubles the Z distances the first has
    // already doubled. Scaling about the centre leaves the centre in place, which is why both
    // dialogs show the same centre fields.
    for (const bool radii : {false, true}) {
        platform.dialogAnswers.push_back([radii](DialogForm& form) {
            EXPECT_EQ(form.caption, "Resize Object");
            EXPECT_EQ(TextOf(form, 1000), "100");
            EXPECT_EQ(TextOf(form, 1008), "2");  // the selection's centre (2, 3, 4)
            EXPECT_EQ(TextOf(form, 1010), "4");
            // Checked on both openings; the second round ticks the box only after this.
            EXPECT_FALSE(CheckedOf(form, 1046));
            EXPECT_EQ(Field(form, 1046).label, "Resize sprites and lines ");
            Field(form, 1002).text = "200";
            Field(form, 1046).checked = radii;
            return true;
        });
        RunCommand(shell, CMD_RESIZE_VERTICES);
        if (!radii) {
            // Z is 4 + (3 - 4) * 2 = 2 here and 4 + (5 - 4) * 2 = 6 for vertex 1, while the sprite
            // keeps its radius of 1.
            EXPECT_EQ(object.vertices[0].z, F(2));
            EXPECT_EQ(object.vertices[1].z, F(6));
            EXPECT_EQ(int32_t(object.faces[2]), F(1));
        }
    }
    // The second doubling gives 4 + (2 - 4) * 2 = 0. X stayed at 100 percent and so has not moved.
    EXPECT_EQ(object.vertices[0].z, 0);
    EXPECT_EQ(object.vertices[0].x, F(1));
    EXPECT_EQ(object.vertices[2].z, 0);           // not selected
    // The mean of the factors 1, 1 and 2 is 4/3, so the radius of 1 grows to about 1.33; the bound
    // leaves room for rounding.
    EXPECT_GT(int32_t(object.faces[2]), F(1.3));  // by the mean factor of 4/3

    // An empty scale field collapses that axis onto the centre.
    platform.dialogAnswers.push_back(Typing({{1001, ""}}));
    RunCommand(shell, CMD_RESIZE_VERTICES);
    // The selected Y values 2 and 4 both land on the centre's 3.
    EXPECT_EQ(object.vertices[0].y, F(3));
    EXPECT_EQ(object.vertices[1].y, F(3));
}

TEST_F(ToolDialogs, RotateObjectPassesTheYRowAsYawThenXThenZ) {
    // The copy is taken before the command runs and turned directly, so the dialog's result can be
    // compared with it vertex by vertex, the unselected one included.
    auto expected = std::make_unique<ObjectRecord>(object);
    // The factor turns degrees into radians. The angles go in as Y, X, Z: 20 from field 1004, 10
    // from 1003 and 30 from 1005. The comparison below is exact, so a different order or factor
    // would show.
    RotateVertices(*expected, {F(2), F(3), F(4)}, 20 * 0.017453292f, 10 * 0.017453292f, 30 * 0.017453292f);
    platform.dialogAnswers.push_back([](DialogForm& form) {
        EXPECT_EQ(form.caption, "Rotate Object");
        const DialogField& x = Field(form, 1003);
        EXPECT_EQ(x.kind, FieldKind::UP_DOWN);
        EXPECT_EQ(x.text, "0");
        EXPECT_EQ(x.minimum, 180);  // the up arrow counts down
        EXPECT_EQ(x.maximum, -180);
        Field(form, 1003).text = "10";
        Field(form, 1004).text = "20";
        Field(form, 1005).text = "30";
        return true;
    });
    RunCommand(shell, CMD_ROTATE_VERTICES);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(object.vertices[i], expected->vertices[i]) << i;
}

TEST_F(ToolDialogs, ResizeVehicleWithAnEmptyFieldFlattensThatAxis) {
    editor.vehicle = *test::MakeVehicle({{F(1), F(2), F(3)}, {F(-4), F(5), F(6)}});
    // Vehicles scale about the origin, not about a centre: at 50 percent X goes from 1 to 0.5 and
    // from -4 to -2. The empty Y counts as 0, and the untouched Z keeps its 100.
    platform.dialogAnswers.push_back(Typing({{1000, "50"}, {1001, ""}}));
    RunCommand(shell, CMD_RESIZE_VEHICLE);
    EXPECT_EQ(LastRun().caption, "Resize Vehicle");
    EXPECT_EQ(TextOf(LastRun(), 1002), "100");
    EXPECT_EQ(AtomPosition(editor.vehicle.atoms[0]), (Vec3Fix{F(0.5), 0, F(3)}));
    EXPECT_EQ(AtomPosition(editor.vehicle.atoms[1]), (Vec3Fix{F(-2), 0, F(6)}));
}

TEST_F(ToolDialogs, LodReductionWeldsAgainUntilExit) {
    test::AddVertex(object, F(3.5), F(4), F(5));  // 0.5 from vertex 1
    test::AddTriangle(object, 0, 1, 3);
    object.vertexSelected[3] = 1;
    // Equal ny values keep the normal limit in field 1001 from being what holds these vertices
    // apart, so the distance in field 1000 decides.
    for (int i = 0; i < 4; ++i) object.vertices[i].ny = FIXED_ONE;
    RunCommand(shell, CMD_LOD_REDUCTION);
    // Running the command again while the dialog is open must not add a second one.
    RunCommand(shell, CMD_LOD_REDUCTION);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    const DialogForm& form = platform.openDialogs[0];
    EXPECT_EQ(form.caption, "LOD reduction");
    EXPECT_EQ(TextOf(form, 1000), "5");
    EXPECT_EQ(TextOf(form, 1001), "25");
    EXPECT_TRUE(CheckedOf(form, 1002) && CheckedOf(form, 1003));
    Field(platform.openDialogs[0], 1000).text = "1";  // vertices 0 and 1 are 3.5 apart

    // Button 1 welds. Only vertices 1 and 3, which are 0.5 apart, lie within the distance of 1, so
    // four vertices become three.
    EXPECT_FALSE(platform.Act(0, {1}));
    EXPECT_EQ(object.vertexCount, 3u);
    EXPECT_EQ(platform.messages.at(0).first, text::VerticesDeleted(1));
    // The dialog stayed open; the next weld takes the fields as they are now
    // (the triangle that joined 0 and 1 went as degenerate).
    Field(platform.openDialogs[0], 1000).text = "5";
    // With the triangle gone no edge joins 0 and 1 any more, so this box has to be off for them to
    // weld at a distance of 5.
    Field(platform.openDialogs[0], 1003).checked = false;
    EXPECT_FALSE(platform.Act(0, {1}));
    EXPECT_EQ(object.vertexCount, 2u);
    EXPECT_FALSE(platform.Act(0, {3}));
    // Button 2 is the exit; button 3 above left the dialog open. Once it has closed, the command
    // opens a new one.
    EXPECT_TRUE(platform.Act(0, {2}));
    EXPECT_TRUE(platform.openDialogs.empty());
    RunCommand(shell, CMD_LOD_REDUCTION);
    EXPECT_EQ(platform.openDialogs.size(), 1u);
}

TEST_F(ToolDialogs, OptionsActsAsTypedAndEachCommandOpensAnother) {
    Camera& camera = editor.camera;
    // The fields show whole numbers with the fraction cut off: 3.5 reads "3" and the angle of 45.9
    // reads "45", neither rounded up.
    camera.cameraTarget = {F(1), F(-2), F(3.5)};
    camera.cameraAov = 45.9f;
    RunCommand(shell, CMD_OPTIONS);
    RunCommand(shell, CMD_OPTIONS);
    ASSERT_EQ(platform.openDialogs.size(), 2u);
    // Act puts a dialog that stays open back into its slot, so this reference holds until Cancel
    // erases the element; after that the slot belongs to the other dialog.
    DialogForm& form = platform.openDialogs[0];
    EXPECT_EQ(form.caption, "Options");
    EXPECT_EQ(TextOf(form, 1048), "-2");
    EXPECT_EQ(TextOf(form, 1049), "3");
    EXPECT_EQ(TextOf(form, 1038), "45");

    test::Type(form, 1037, "500");
    EXPECT_EQ(camera.cameraDistance, F(500));
    test::Type(form, 1037, "5x");  // not an integer: the distance stays
    EXPECT_EQ(camera.cameraDistance, F(500));
    test::Type(form, 1038, "60");
    EXPECT_EQ(camera.cameraAov, 60.0f);
    // Unlike distance and angle, which act as they are typed, the target fields wait for OK; the
    // camera's old X of 1 is checked before it.
    Field(form, 1047).text = "7";
    Field(form, 1048).text = "-8";
    Field(form, 1049).text = "9";
    EXPECT_EQ(camera.cameraTarget.x, F(1));
    EXPECT_FALSE(platform.Act(0, {ID_OK}));  // OK stores the target and stays open
    EXPECT_EQ(camera.cameraTarget, (Vec3Fix{F(7), F(-8), F(9)}));
    // Cancel only closes the dialog: the distance typed earlier is not taken back.
    EXPECT_TRUE(platform.Act(0, {ID_CANCEL}));
    EXPECT_EQ(camera.cameraDistance, F(500));

    // The second dialog has moved to index 0. It opened before the distance was typed and takes up
    // the 500 when activated.
    platform.Activate(0);  // the other one follows the camera
    EXPECT_EQ(TextOf(platform.openDialogs[0], 1037), "500");
}

TEST_F(ToolDialogs, ToolboxButtonsRunTheirCommands) {
    RunCommand(shell, CMD_TOOLS);
    RunCommand(shell, CMD_TOOLS);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    // Good only until another dialog opens, because adding to the vector may move its elements;
    // the checks further down index afresh.
    const DialogForm& form = platform.openDialogs[0];
    EXPECT_EQ(form.caption, "Toolbox");
    ASSERT_EQ(form.fields.size(), 13u);
    EXPECT_EQ(form.fields.front().label, "Set Color");
    EXPECT_EQ(form.fields.back().id, CMD_SELECT_UNHIDE);

    // No answer is queued, so the Offset dialog opens and is cancelled, while the toolbox stays
    // open.
    EXPECT_FALSE(platform.Act(0, {CMD_MOVE_VERTICES}));
    EXPECT_EQ(LastRun().caption, "Offset");
    EXPECT_FALSE(platform.Act(0, {CMD_LOD_REDUCTION}));
    EXPECT_EQ(platform.openDialogs.size(), 2u);
    // Closing the toolbox leaves the dialog it opened, which moves from index 1 to 0.
    EXPECT_TRUE(platform.Act(0, {ID_CANCEL}));
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].caption, "LOD reduction");
    RunCommand(shell, CMD_TOOLS);
    EXPECT_EQ(platform.openDialogs.size(), 2u);
}

TEST_F(ToolDialogs, AboutShowsTheProgramTitle) {
    RunCommand(shell, CMD_ABOUT);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].caption, "About");
    EXPECT_EQ(TextOf(platform.openDialogs[0], 1020), text::PROGRAM_TITLE);
    EXPECT_TRUE(platform.Act(0, {ID_OK}));
}

TEST_F(ToolDialogs, CentreFieldsThatHoldNoIntegerKeepTheSelectionCentre) {
    // Twice as far from a centre of (2, 10, 4): the X and Z fields hold no integer.
    platform.dialogAnswers.push_back(
        Typing({{1000, "200"}, {1001, "200"}, {1002, "200"}, {1008, "x"}, {1009, "10"}, {1010, ""}}));
    RunCommand(shell, CMD_RESIZE_VERTICES);
    // X is 2 + (1 - 2) * 2 = 0 and Z is 4 + (3 - 4) * 2 = 2, about the selection's centre. Y uses
    // the typed 10: 10 + (2 - 10) * 2 = -6.
    EXPECT_EQ(object.vertices[0].x, F(0));
    EXPECT_EQ(object.vertices[0].y, F(-6));
    EXPECT_EQ(object.vertices[0].z, F(2));
    // Now about the centre of (0, -6, 2) and (4, -2, 6) in Y.
    platform.dialogAnswers.push_back(Typing({{1000, "100"}, {1001, "200"}, {1002, "100"}, {1009, "y"}}));
    RunCommand(shell, CMD_RESIZE_VERTICES);
    // The centre in Y is now -4, so -6 goes to -4 + (-6 + 4) * 2 = -8.
    EXPECT_EQ(object.vertices[0].y, F(-8));

    // Angle fields that hold no integer turn nothing.
    const auto before = std::make_unique<ObjectRecord>(object);
    // "1.5" counts as no integer either, so it must not turn the object by one degree.
    platform.dialogAnswers.push_back(Typing({{1003, "ten"}, {1004, ""}, {1005, "1.5"}}));
    RunCommand(shell, CMD_ROTATE_VERTICES);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(object.vertices[i], before->vertices[i]) << i;
}

TEST_F(ToolDialogs, LodReductionWeldsNothingWithoutANormalDistance) {
    test::AddVertex(object, F(3.5), F(4), F(5));  // 0.5 from vertex 1
    for (int i = 0; i < 4; ++i) object.vertices[i].ny = FIXED_ONE;
    object.vertexSelected[3] = 1;
    RunCommand(shell, CMD_LOD_REDUCTION);
    Field(platform.openDialogs[0], 1003).checked = false;  // no edge joins them
    // Without a number here not even vertices 1 and 3 weld, although 0.5 is well within the
    // distance the dialog opens with.
    Field(platform.openDialogs[0], 1001).text = "any";
    EXPECT_FALSE(platform.Act(0, {1}));
    EXPECT_EQ(object.vertexCount, 4u);
    EXPECT_TRUE(platform.messages.empty());
    // A minimum distance that is not a number is 0: only vertices at one place weld.
    Field(platform.openDialogs[0], 1001).text = "25";
    Field(platform.openDialogs[0], 1000).text = "near";
    EXPECT_FALSE(platform.Act(0, {1}));
    EXPECT_EQ(object.vertexCount, 4u);
    // The counter-check: with both limits numeric the same pair welds, so the fields caused the
    // earlier results and not the setup.
    Field(platform.openDialogs[0], 1000).text = "1";
    EXPECT_FALSE(platform.Act(0, {1}));
    EXPECT_EQ(object.vertexCount, 3u);
}

TEST_F(ToolDialogs, EachToolboxButtonRunsItsOwnCommand) {
    // The ids are written as plain numbers, so a command constant that changes its value fails
    // here, as does a changed order of buttons.
    const std::pair<const char*, int> buttons[] = {
        {"Set Color", 40089},      {"Set Alpha", 40074},       {"Move vertices", 40104}, {"Resize vertices", 40106},
        {"Del. faces", 40067},     {"Del unused v.", 40110},   {"LOD reduction", 40066}, {"Obj. prop.", 40065},
        {"Norm.all links", 40103}, {"Set vert.rel.", 40148},   {"Upd.rel.coords", 40154}, {"Hide", 40120},
        {"Unhide", 40121},
    };
    std::vector<int> ran;
    // Each handler is replaced by one that only records its id, so no real command runs and no
    // further dialog opens. The capture makes its own copy because C++17 lambdas cannot capture a
    // structured binding by name.
    for (const auto& [label, command] : buttons)
        SetCommand(shell, command, [&ran, command = command](Shell&, int) { ran.push_back(command); });
    RunCommand(shell, CMD_TOOLS);
    const DialogForm& form = platform.openDialogs[0];
    ASSERT_EQ(form.fields.size(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        EXPECT_EQ(form.fields[i].label, buttons[i].first);
        ran.clear();
        // The id is copied into the event before Act moves the form out of its slot, and the form
        // is back when the loop reads the next field.
        EXPECT_FALSE(platform.Act(0, {form.fields[i].id}));
        EXPECT_EQ(ran, std::vector<int>{buttons[i].second}) << buttons[i].first;
    }
}

TEST_F(ToolDialogs, CheckVehicleListsChoosesAndFollowsEachChange) {
    VehicleRecord& vehicle = editor.vehicle;
    for (const Vec3Fix& p : {Vec3Fix{0, 0, 0}, Vec3Fix{F(1), 0, 0}, Vec3Fix{F(2), F(1), 0}})
        SetAtomPosition(vehicle.atoms[vehicle.atomCount++], p);
    // Links only atoms 0 and 1, which leaves atom 2 as the single finding.
    vehicle.links[vehicle.linkCount++] = {0, 1, F(1), NEW_LINK_FORCE, F(0.5), F(1.5)};
    RunCommand(shell, CMD_CHECK_VEHICLE);
    RunCommand(shell, CMD_CHECK_VEHICLE);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].caption, "Check Vehicle");
    EXPECT_EQ(Field(platform.openDialogs[0], 1000).items, std::vector<std::string>{"error: atom 2 has no link"});
    EXPECT_EQ(TextOf(platform.openDialogs[0], 1001), "1 error, 0 warnings");

    // The value is the chosen row of the list, and the event with the list's own id reports the
    // choice. It makes atom 2 current and highlights it.
    Field(platform.openDialogs[0], 1000).value = 0;
    EXPECT_FALSE(platform.Act(0, {1000}));
    EXPECT_EQ(vehicle.currentAtom, 2);
    EXPECT_EQ(editor.highlight.atoms, std::vector<int32_t>{2});
    RecordChange(shell, "Other");  // the finding stands: it stays chosen
    EXPECT_EQ(Field(platform.openDialogs[0], 1000).value, 0);
    EXPECT_EQ(editor.highlight.atoms, std::vector<int32_t>{2});

    // A change recorded while the list is open refreshes it.
    vehicle.links[vehicle.linkCount++] = {1, 2, 92681, NEW_LINK_FORCE, 0, F(2)};
    // The third value of each link is the distance between its atoms: the square roots of 2 and 5
    // in fixed point. Atom 2 now has links, so its error goes.
    vehicle.links[vehicle.linkCount++] = {0, 2, 146543, NEW_LINK_FORCE, 0, F(3)};
    // The links were written straight into the record, so this call is what brings the open list
    // up to date.
    RecordChange(shell, "Link");
    EXPECT_TRUE(Field(platform.openDialogs[0], 1000).items.empty());
    // With the list empty no row is chosen, which the value shows as -1.
    EXPECT_EQ(Field(platform.openDialogs[0], 1000).value, -1);
    EXPECT_EQ(TextOf(platform.openDialogs[0], 1001), "Nothing found.");
    EXPECT_TRUE(editor.highlight.atoms.empty());  // what it picked out is gone

    EXPECT_TRUE(platform.Act(0, {3}));
    EXPECT_TRUE(editor.highlight.atoms.empty());
    RunCommand(shell, CMD_CHECK_VEHICLE);
    EXPECT_EQ(platform.openDialogs.size(), 1u);
}

}  // namespace
}  // namespace gv
