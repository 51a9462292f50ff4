/*
 * Checks that menu commands do what the editing functions behind them do. For the Object, Vehicle
 * and Select menus a table pairs each command id with an operation; the operation runs on a copy,
 * the command on the live editor, and the two results must agree. The remaining tests cover what
 * such a comparison leaves out: messages, the clipboard, refusals and unsaved changes. They share
 * one uneven object and one vehicle, whose exact counts and selections several expected values
 * depend on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "edit/face_normals.h"
#include "edit/face_operations.h"
#include "edit/face_optimize.h"
#include "edit/object_transforms.h"
#include "edit/vertex_delete.h"
#include "edit/vertex_duplicate.h"
#include "edit/vertex_home.h"
#include "model/selection.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "vehicle/atom_operations.h"
#include "vehicle/link_operations.h"
#include "vehicle/relative_vertices.h"
#include "vehicle/vehicle_conversion.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;

// An uneven object and a vehicle bound to it, so that every command of the
// Object and Vehicle menus changes something and no two change it alike.
class MenuCommands : public ::testing::Test {
protected:
    // Runs after the members below have been initialised, so editor already refers to the fake's
    // editor here.
    void SetUp() override {
        ObjectRecord& object = editor.object;
        // Vertex 5 is used by no face, which gives the deletion of unused vertices something to
        // remove. Points 0 and 4 are equal on purpose.
        const Vec3Fix points[] = {{F(1), F(2), F(-3)}, {F(4), F(-1), F(2)}, {F(-2), F(3), F(1)},
                                  {F(5), F(5), F(5)},  {F(1), F(2), F(-3)}, {F(9), F(0), F(-4)}};
        for (const Vec3Fix& p : points) test::AddVertex(object, p.x, p.y, p.z);
        test::AddTriangle(object, 0, 1, 2, 0x7C00);
        test::AddTriangle(object, 1, 3, 2, 0x001F);
        test::AddTriangle(object, 0, 4, 1, 0x03E0);  // 0 and 4 share a place
        test::AddLine(object, 2, 3, 0x1234);
        test::RecordingMessages messages;
        // Brings the object's face statistics up to date once the three triangles and the line are
        // in; messages from this step are not checked.
        countFaces(object, messages);
        // Part of the faces and part of the vertices are selected, so working on the selection
        // differs from working on everything.
        object.faceSelected[0] = object.faceSelected[2] = 1;
        object.vertexSelected[1] = object.vertexSelected[3] = 1;

        VehicleRecord& vehicle = editor.vehicle;
        const Vec3Fix atoms[] = {{0, 0, 0}, {F(2), 0, 0}, {0, F(2), 0}, {F(1), F(1), F(3)}};
        // The count is the index of the next free entry, so it must advance with each atom; the
        // links and atom faces below follow the same rule.
        for (const Vec3Fix& p : atoms) SetAtomPosition(vehicle.atoms[vehicle.atomCount++], p);
        vehicle.links[vehicle.linkCount++] = test::Link(0, 1);
        vehicle.links[vehicle.linkCount++] = test::Link(1, 2, F(0.5));
        vehicle.links[vehicle.linkCount++] = test::Link(2, 3, F(3));
        vehicle.atomFaces[vehicle.atomFaceCount++] = {2, 0, 1};
        // The cases for CMD_DELETE_ATOM and CMD_DELETE_LINK pass a literal 2 to their operations,
        // which has to match these two.
        vehicle.currentAtom = 2;
        vehicle.currentLink = 2;
    }

    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

// Compares the tables as a whole rather than up to the counts, so entries past the counts must
// agree as well. The face statistics and stSelected are not part of it; tests that care about
// those check them directly.
bool SameObject(const ObjectRecord& a, const ObjectRecord& b) {
    return a.vertexCount == b.vertexCount && a.vertices == b.vertices && a.faces == b.faces &&
           a.vertexSelected == b.vertexSelected && a.faceSelected == b.faceSelected && a.flags == b.flags &&
           a.relativeVertexCount == b.relativeVertexCount && a.relativeVertices == b.relativeVertices;
}

using Operation = std::function<void(Editor&, Messages&)>;

// Pairs a command with the direct calls that should have the same effect on an editor.
struct CommandCase {
    int id;
    Operation operation;
};

// Each command does to the editor exactly what its operation does to a copy.
void ExpectCommandsRunTheirOperations(Shell& shell, std::span<const CommandCase> cases) {
    // The common starting point of the cases, kept on the heap because an Editor contains the full
    // object and vehicle tables.
    const auto start = std::make_unique<Editor>(shell.editor);
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Puts the editor back, so that a case never sees the result of the one before and the
        // rows can stand in any order.
        shell.editor = *start;
        auto expected = std::make_unique<Editor>(*start);
        test::RecordingMessages messages;
        // Works on its own copy with its own messages, so nothing it does can reach the editor the
        // command is about to change.
        c.operation(*expected, messages);
        RunCommand(shell, c.id);
        EXPECT_TRUE(SameObject(shell.editor.object, expected->object));
        EXPECT_TRUE(test::SameTables(shell.editor.vehicle, expected->vehicle));
        // Two results that both did nothing would also be equal. This demands a visible change in
        // the object or the vehicle, so a new case may need more in the fixture.
        EXPECT_FALSE(SameObject(shell.editor.object, start->object) &&
                     test::SameTables(shell.editor.vehicle, start->vehicle))
            << "the fixture shows no change";
    }
}

TEST_F(MenuCommands, ObjectMenuRunsItsOperations) {
    // Builds the operation for one choice of modes. The modes are captured by value, as the
    // returned function runs long after this call has ended.
    const auto center = [](CenterMode x, CenterMode y, CenterMode z) {
        return [=](Editor& e, Messages&) { CenterObject(e.object, x, y, z); };
    };
    // N leaves an axis out, so the single-axis commands differ in where MID stands. CMD_CENTER_CAR
    // differs from CMD_CENTER in y alone, which uses the minimum instead of the middle.
    constexpr CenterMode N = CenterMode::NONE, MIN = CenterMode::MIN, MID = CenterMode::MID;
    const CommandCase cases[] = {
        {CMD_FLIP_X, [](Editor& e, Messages& m) { FlipAxis(e.object, Axis::X, m); }},
        {CMD_FLIP_Y, [](Editor& e, Messages& m) { FlipAxis(e.object, Axis::Y, m); }},
        {CMD_FLIP_Z, [](Editor& e, Messages& m) { FlipAxis(e.object, Axis::Z, m); }},
        {CMD_ROTATE_X, [](Editor& e, Messages&) { Rotate90(e.object, Axis::X); }},
        {CMD_ROTATE_Y, [](Editor& e, Messages&) { Rotate90(e.object, Axis::Y); }},
        {CMD_ROTATE_Z, [](Editor& e, Messages&) { Rotate90(e.object, Axis::Z); }},
        {CMD_CENTER_X, center(MID, N, N)},
        {CMD_CENTER_Y, center(N, MID, N)},
        {CMD_CENTER_Z, center(N, N, MID)},
        {CMD_CENTER, center(MID, MID, MID)},
        {CMD_CENTER_CAR, center(MID, MIN, MID)},
        {CMD_FLIP_FACES, [](Editor& e, Messages& m) { FlipFaces(e.object, m); }},
        {CMD_DOUBLE_FACES, [](Editor& e, Messages& m) { DoubleFaces(e.object, m); }},
        {CMD_DELETE_FACES, [](Editor& e, Messages& m) { DeleteFaces(e.object, m); }},
        {CMD_MOVE_VERTICES_HOME, [](Editor& e, Messages& m) { MoveVerticesHome(e.object, m); }},
        {CMD_DELETE_VERTICES, [](Editor& e, Messages& m) { DeleteVertices(e.object, m); }},
        {CMD_DELETE_UNUSED_VERTICES, [](Editor& e, Messages& m) { DeleteUnusedVertices(e.object, m); }},
        {CMD_RECALCULATE_NORMALS, [](Editor& e, Messages& m) { RecalculateNormals(e.object, m); }},
        {CMD_OPTIMIZE_OBJECT, [](Editor& e, Messages& m) { OptimizeObject(e.object, m); }},
        {CMD_DUPLICATE_VERTICES,
         [](Editor& e, Messages& m) {
             // This command is two steps in a fixed order: the relative coordinates are worked out
             // after the copies exist. When the duplication is refused the second step must not
             // run, which a later test checks.
             DuplicateVertices(e.object, m);
             UpdateRelativeCoords(e.vehicle, e.object);
         }},
    };
    ExpectCommandsRunTheirOperations(shell, cases);
}

TEST_F(MenuCommands, DeleteInvalidFacesRemovesTheDegenerateOnes) {
    // Names vertex 1 twice, which makes it invalid and raises the count from 4 to 5.
    test::AddTriangle(editor.object, 1, 1, 2);
    RunCommand(shell, CMD_DELETE_INVALID_FACES);
    // Back to 4, so just the new triangle went. Triangle 0, 4, 1 stays although two of its corners
    // share a place: what counts is the repeated index, not the position.
    EXPECT_EQ(editor.object.stats.faceCount, 4);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, "1 faces deleted.");
}

TEST_F(MenuCommands, VehicleMenuRunsItsOperations) {
    // Binds the selected vertices while the atoms are still in their first places. Moving the atom
    // before this would leave the bindings up to date, and the commands that update or apply them
    // would have nothing to change.
    SetVerticesRelative(editor.vehicle, editor.object, shell.messages);
    SetAtomPosition(editor.vehicle.atoms[2], {0, F(2), F(1)});  // the bound vertices have somewhere to go
    const CommandCase cases[] = {
        {CMD_CREATE_ATOM, [](Editor& e, Messages& m) { CreateAtom(e.vehicle, m); }},
        {CMD_DELETE_ATOM, [](Editor& e, Messages&) { DeleteAtom(e.vehicle, e.object, 2); }},
        {CMD_DELETE_LINK, [](Editor& e, Messages&) { RemoveLink(e.vehicle, 2); }},
        {CMD_REORIENT, [](Editor& e, Messages&) { Reorient(e.vehicle); }},
        {CMD_CONVERT_FROM_OBJECT, [](Editor& e, Messages& m) { ConvertFromObject(e.vehicle, e.object, m); }},
        {CMD_CONVERT_TO_OBJECT, [](Editor& e, Messages& m) { ConvertToObject(e.vehicle, e.object, m); }},
        {CMD_MOVE_ATOM_HOME, [](Editor& e, Messages&) { MoveAtomHome(e.vehicle, e.object); }},
        {CMD_NORMALIZE_LINK, [](Editor& e, Messages&) { NormalizeLink(e.vehicle); }},
        {CMD_NORMALIZE_ALL_LINKS, [](Editor& e, Messages& m) { NormalizeAllLinks(e.vehicle, m); }},
        {CMD_SET_FORCES, [](Editor& e, Messages&) { SetForces(e.vehicle, F(3)); }},
        {CMD_UPDATE_RELATIVE_COORDS, [](Editor& e, Messages&) { UpdateRelativeCoords(e.vehicle, e.object); }},
        {CMD_MOVE_RELATIVE_VERTICES, [](Editor& e, Messages&) { MoveRelativeVertices(e.vehicle, e.object); }},
        {CMD_CLEAR_RELATIVE_VERTICES, [](Editor& e, Messages&) { ClearRelativeVertices(e.object); }},
    };
    ExpectCommandsRunTheirOperations(shell, cases);

    // The helper leaves the editor as the last case made it. Binding is tested apart from the
    // table because the table's starting point is already bound; from none, the two selected
    // vertices, 1 and 3, must give a count of 2.
    ClearRelativeVertices(editor.object);
    RunCommand(shell, CMD_SET_VERTICES_RELATIVE);
    EXPECT_EQ(editor.object.relativeVertexCount, 2);
}

TEST_F(MenuCommands, SetForcesWithoutACurrentLinkChangesNothing) {
    // An index equal to the count is one past the last link, which here means that no link is
    // current.
    editor.vehicle.currentLink = editor.vehicle.linkCount;
    const auto before = std::make_unique<VehicleRecord>(editor.vehicle);
    RunCommand(shell, CMD_SET_FORCES);
    EXPECT_TRUE(test::SameTables(editor.vehicle, *before));
}

TEST_F(MenuCommands, CopyAndPasteGoThroughTheClipboard) {
    // Drops the fixture's selection of vertices 1 and 3, so that exactly one vertex is copied.
    editor.object.vertexSelected = {};
    editor.object.vertexSelected[3] = 1;
    RunCommand(shell, CMD_COPY);
    // The clipboard text is a line with the number of vertices, then one line of coordinates for
    // each, with six decimals and CR LF line ends.
    EXPECT_EQ(platform.clipboard, "1\r\n5.000000 5.000000 5.000000\r\n");

    RunCommand(shell, CMD_PASTE);
    ASSERT_EQ(editor.object.vertexCount, 7u);
    // Six vertices were there, so the pasted one gets index 6. It brings just its position; the
    // other three fields are zero. The selection passes from the source to the copy.
    EXPECT_EQ(editor.object.vertices[6], (Vertex{F(5), F(5), F(5), 0, 0, 0}));
    EXPECT_EQ(editor.object.vertexSelected[6], 1);
    EXPECT_EQ(editor.object.vertexSelected[3], 0);

    // Text that is not in this form is ignored without a message, as the clipboard may hold
    // anything.
    platform.clipboard = "a shopping list";
    RunCommand(shell, CMD_PASTE);
    EXPECT_EQ(editor.object.vertexCount, 7u);
    EXPECT_TRUE(platform.messages.empty());
}

// A duplicate the vertex table cannot hold changes nothing: the bindings stay
// as they are, however far the atoms have moved since.
TEST_F(MenuCommands, ARefusedDuplicateLeavesTheBindings) {
    SetVerticesRelative(editor.vehicle, editor.object, shell.messages);
    SetAtomPosition(editor.vehicle.atoms[2], {0, F(2), F(1)});
    // Two places are free, but two triangles with three corners each need 2 * 3 = 6. The raised
    // count is enough to provoke the refusal; the added entries need no contents.
    editor.object.vertexCount = MAX_VERTICES - 2;  // the two selected triangles need six copies
    // The fixture has changed the documents directly. Taking the present state as the new baseline
    // makes the last check below speak of the command alone.
    ResetHistory(shell.history, LiveDocuments(shell));
    platform.messages.clear();
    const auto before = std::make_unique<ObjectRecord>(editor.object);
    RunCommand(shell, CMD_DUPLICATE_VERTICES);
    // The relative vertices are part of this comparison, and the atom has moved since they were
    // bound, so updating them after the refusal would show here.
    EXPECT_TRUE(SameObject(editor.object, *before));
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"Too many vertices (limit 8000)."});
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
}

// Each Select command does to the selection what its operation does, from a
// selection that is neither empty nor full.
TEST_F(MenuCommands, SelectMenuRunsItsOperations) {
    // With these, all three kinds of selection are partly set, so selecting all, none or the
    // inverse each makes a difference.
    editor.object.stSelected[1] = editor.object.stSelected[4] = 1;
    using Selection = std::function<void(ObjectRecord&, Messages&)>;
    // Functions that take an object and messages go in by name; the vertex ones take no messages
    // and need a wrapper to fit the same type.
    const std::pair<int, Selection> cases[] = {
        {CMD_SELECT_ALL, SelectAll},
        {CMD_SELECT_NONE, SelectNone},
        {CMD_SELECT_INVERT, SelectInvert},
        {CMD_FACES_ALL, SelectFacesAll},
        {CMD_FACES_NONE, SelectFacesNone},
        {CMD_FACES_INVERT, SelectFacesInvert},
        {CMD_STS_ALL, SelectStsAll},
        {CMD_STS_NONE, SelectStsNone},
        {CMD_STS_INVERT, SelectStsInvert},
        {CMD_VERTICES_ALL, [](ObjectRecord& o, Messages&) { SelectVerticesAll(o); }},
        {CMD_VERTICES_NONE, [](ObjectRecord& o, Messages&) { SelectVerticesNone(o); }},
        {CMD_VERTICES_INVERT, [](ObjectRecord& o, Messages&) { SelectVerticesInvert(o); }},
    };
    const auto start = std::make_unique<ObjectRecord>(editor.object);
    for (const auto& [id, selection] : cases) {
        SCOPED_TRACE(id);
        editor.object = *start;
        auto expected = std::make_unique<ObjectRecord>(*start);
        test::RecordingMessages messages;
        selection(*expected, messages);
        RunCommand(shell, id);
        // The three selections are compared in each case, so a face command that also disturbed
        // the vertices or the sts beyond what its operation does would fail.
        EXPECT_EQ(editor.object.vertexSelected, expected->vertexSelected);
        EXPECT_EQ(editor.object.faceSelected, expected->faceSelected);
        EXPECT_EQ(editor.object.stSelected, expected->stSelected);
        EXPECT_FALSE(editor.object.vertexSelected == start->vertexSelected &&
                     editor.object.faceSelected == start->faceSelected && editor.object.stSelected == start->stSelected)
            << "the fixture shows no change";
    }
}

}  // namespace
}  // namespace gv
