/*
 * Drives the vehicle tools through the shell as a user would: a command starts a tool, mouse and
 * key messages follow, and RunTurn lets the tool act on them. Results are read back from
 * editor.vehicle, editor.toolStep and the fake platform's dialogs and messages. Clicks aim at atom
 * positions taken from the last composed frame, so a frame must be drawn before the first click.
 * Key presses are held in input until a turn takes them, which is why the order of messages and
 * turns matters throughout.
 */
#include "app/command_ids.h"
#include "app/tools/atoms_on_screen.h"
#include "app/tools/tool_fixture.h"
#include "app/virtual_keys.h"

namespace gv {
namespace {

class VehicleTool : public test::ToolTest {
protected:
    // Six atoms in a row across the view.
    VehicleTool() {
        VehicleRecord& vehicle = editor.vehicle;
        vehicle.atomCount = 6;
        // The x positions run -120, -80, -40, 0, 40, 80 units, so atom 3 sits at the origin and
        // neighbours are about 21 pixels apart, enough for a click to mean one atom.
        for (int i = 0; i < 6; ++i) SetAtomPosition(vehicle.atoms[i], {(i - 3) * 40 * FIXED_ONE, 0, 0});
        // AtomsOnScreen works from shell.frame, so a frame has to exist before ClickAtom looks up
        // a position.
        Draw();
    }

    // Looks the position up anew for each click, then presses and releases in separate turns, so
    // that the next click counts as a fresh press.
    void ClickAtom(int atom) {
        const auto screen = AtomsOnScreen(*shell.frame, editor.vehicle);
        Click({screen[size_t(atom)].sx, screen[size_t(atom)].sy});
    }
    // Down and up both arrive before the turn, so the tool finds the key already released and has
    // to act on the remembered press.
    void Press(int key) {
        OnKeyDown(input, key);
        OnKeyUp(input, key);
        RunTurn(shell);
    }
    const LinkRecord& Link(int i) const { return editor.vehicle.links[size_t(i)]; }
};

// Atom 4 is at x = (4 - 3) * 40 = 40, the same place as the added vertex. The second Draw is
// needed because the constructor's frame does not contain that vertex.
TEST_F(VehicleTool, AtomsProjectWhereVerticesAtTheSamePlaceDo) {
    Vertex(40, 0);
    Draw();
    const auto screen = AtomsOnScreen(*shell.frame, editor.vehicle);
    ASSERT_EQ(screen.size(), 6u);
    EXPECT_EQ(screen[4].sx, ScreenOf(0).x);
    EXPECT_EQ(screen[4].sy, ScreenOf(0).y);
    EXPECT_EQ(screen[4].clipCode, CLIP_INSIDE);
}

// Until Insert is pressed, clicks in the links tool only change the current atom. Insert sets
// toolStep to 0, the first atom moves it to 1 and a different second atom makes the link and moves
// it to 2, where further picks make no link.
TEST_F(VehicleTool, LinksJoinTwoAtomsOnlyAfterInsert) {
    RunCommand(shell, CMD_VEHICLE_LINKS);
    ClickAtom(3);
    ClickAtom(5);
    EXPECT_EQ(editor.vehicle.linkCount, 0);
    EXPECT_EQ(editor.vehicle.currentAtom, 5);

    Press(VK_INSERT);
    EXPECT_EQ(editor.toolStep, 0);
    // The turn has to use up the press, or the same Insert would start the link over on a later
    // turn.
    EXPECT_EQ(input.keyState[VK_INSERT] & KEY_PRESSED, 0);
    ClickAtom(3);
    ClickAtom(3);  // the same atom again only restarts the link
    EXPECT_EQ(editor.toolStep, 1);
    ClickAtom(5);
    ASSERT_EQ(editor.vehicle.linkCount, 1);
    EXPECT_EQ(Link(0).atomA, 3);
    EXPECT_EQ(Link(0).atomB, 5);
    // Atoms 3 and 5 are at x = 0 and x = 80, hence the length of 80 units.
    EXPECT_EQ(Link(0).length, 80 * FIXED_ONE);  // normalised as it is made
    EXPECT_EQ(editor.toolStep, 2);
    ClickAtom(1);
    ClickAtom(2);
    EXPECT_EQ(editor.vehicle.linkCount, 1);
}

// A Delete press that came before the links tool was started survives two idle turns and is taken
// on the tool's first turn, removing the link then.
TEST_F(VehicleTool, ADeletePressWaitsForTheLinksTool) {
    AddLink(editor.vehicle, 0, 1, shell.messages);
    OnKeyDown(input, VK_DELETE);
    OnKeyUp(input, VK_DELETE);
    Turn(MAIN_WINDOW, 5, 5, 0);
    Turn(MAIN_WINDOW, 5, 5, 0);
    EXPECT_EQ(editor.vehicle.linkCount, 1);
    RunCommand(shell, CMD_VEHICLE_LINKS);
    RunTurn(shell);
    EXPECT_EQ(editor.vehicle.linkCount, 0);
    EXPECT_EQ(input.keyState[VK_DELETE], 0);
}

// Picks 1, 2, 2 leave toolStep at 3, where the click on atom 4 is ignored. Running the command
// again starts a new face, and a completed one returns to step 0.
TEST_F(VehicleTool, AtomFacesStopAtARepeatedThirdPick) {
    RunCommand(shell, CMD_VEHICLE_FACES);
    ClickAtom(1);
    ClickAtom(2);
    ClickAtom(2);
    EXPECT_EQ(editor.toolStep, 3);
    ClickAtom(4);
    EXPECT_EQ(editor.vehicle.atomFaceCount, 0);

    RunCommand(shell, CMD_VEHICLE_FACES);
    ClickAtom(1);
    ClickAtom(2);
    ClickAtom(4);
    ASSERT_EQ(editor.vehicle.atomFaceCount, 1);
    const AtomFace& face = editor.vehicle.atomFaces[0];
    EXPECT_EQ(face.a, 1);
    EXPECT_EQ(face.b, 2);
    EXPECT_EQ(face.c, 4);
    EXPECT_EQ(editor.toolStep, 0);
}

// The held key names the axis that stays fixed. Movement is one unit per pixel whatever the view's
// scale, and screen y grows downward, so with Z a drag of (+4, +2) gives x + 4 and y - 2. With X
// the horizontal part goes to -z, with Y the vertical part to +z.
TEST_F(VehicleTool, ShiftAndAnAxisKeyDragTheCurrentAtom) {
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    editor.vehicle.currentAtom = 2;
    const AtomRecord start = editor.vehicle.atoms[2];
    const struct {
        int key;
        Fixed16 dx, dy, dz;
    } cases[] = {
        {'X', 0, -2, -4},  // the drag (+4, +2) pixels
        {'Y', 4, 0, 2},
        {'Z', 4, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting again from the same position keeps one case's movement out of the next.
        editor.vehicle.atoms[2] = start;
        OnKeyDown(input, VK_SHIFT);
        OnKeyDown(input, c.key);
        // The mouse is first brought to (100, 100) and pressed there, so the third turn alone
        // supplies the movement.
        Turn(MAIN_WINDOW, 100, 100, BUTTON_SHIFT);
        Turn(MAIN_WINDOW, 100, 100, BUTTON_LEFT | BUTTON_SHIFT);
        Turn(MAIN_WINDOW, 104, 102, BUTTON_LEFT | BUTTON_SHIFT);
        const AtomRecord& atom = editor.vehicle.atoms[2];
        EXPECT_EQ(atom.x - start.x, c.dx * FIXED_ONE);
        EXPECT_EQ(atom.y - start.y, c.dy * FIXED_ONE);
        EXPECT_EQ(atom.z - start.z, c.dz * FIXED_ONE);
        Turn(MAIN_WINDOW, 104, 102, BUTTON_SHIFT);
        OnKeyUp(input, c.key);
        OnKeyUp(input, VK_SHIFT);
    }
    EXPECT_EQ(editor.vehicle.currentAtom, 2);  // the drags picked nothing
}

// The drop test shows copies in another pose: no tool acts until it closes.
TEST_F(VehicleTool, NoToolActsWhileTheDropTestIsOpen) {
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    // An ignored click shows as the value staying 2; the same click on atom 4 takes effect once
    // the dialog is closed.
    editor.vehicle.currentAtom = 2;
    RunCommand(shell, CMD_DROP_TEST);
    ASSERT_EQ(fake.platform.openDialogs.size(), 1u);
    ClickAtom(4);
    EXPECT_EQ(editor.vehicle.currentAtom, 2);
    EXPECT_TRUE(fake.platform.Act(0, {1004}));  // Close
    ClickAtom(4);
    EXPECT_EQ(editor.vehicle.currentAtom, 4);
}

// Counters replace the two commands, so no dialog is opened. Pixel (1, 1) is far from the atoms:
// the running tool decides which properties command is run, not what lies under the mouse.
TEST_F(VehicleTool, DoubleClicksOpenTheProperties) {
    int atomDialogs = 0, linkDialogs = 0;
    SetCommand(shell, CMD_ATOM_PROPERTIES, [&](Shell&, int) { ++atomDialogs; });
    SetCommand(shell, CMD_LINK_PROPERTIES, [&](Shell&, int) { ++linkDialogs; });
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    ClickAtom(4);
    EXPECT_EQ(editor.vehicle.currentAtom, 4);
    OnDoubleClick(input, MAIN_WINDOW, 1, 1, DBLCLK_LEFT);
    RunTurn(shell);
    RunCommand(shell, CMD_VEHICLE_LINKS);
    OnDoubleClick(input, MAIN_WINDOW, 1, 1, DBLCLK_LEFT);
    RunTurn(shell);
    EXPECT_EQ(atomDialogs, 1);
    EXPECT_EQ(linkDialogs, 1);
}

TEST_F(VehicleTool, DirtTrianglesAreMadeAndDraggedInTheTextureWindow) {
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    editor.vehicle.currentAtom = 1;
    // The mouse has to be in the texture window before Insert is pressed for a dirt triangle to be
    // made on the current atom.
    EnterTextureWindow();
    Press(VK_INSERT);
    ASSERT_EQ(editor.vehicle.dirtTriangleCount, 1);
    EXPECT_EQ(editor.vehicle.atoms[1].dirtCount, 1);

    // The second corner, at texel (80, 16), is one pixel per texel away.
    Turn(TEXTURE_WINDOW, 82, 13, BUTTON_LEFT);
    // The corner takes the mouse position itself. The press was (+2, -3) off it, and keeping that
    // offset would have given (118, 43) instead of (120, 40).
    Turn(TEXTURE_WINDOW, 120, 40, BUTTON_LEFT);
    Turn(TEXTURE_WINDOW, 120, 40, 0);
    Turn(TEXTURE_WINDOW, 200, 200, BUTTON_LEFT);  // the button was let go: nothing follows
    const DirtTriangle& d = editor.vehicle.dirtTriangles[0];
    EXPECT_EQ(d.s1, 120 * FIXED_ONE);
    EXPECT_EQ(d.t1, 40 * FIXED_ONE);
    EXPECT_EQ(d.s0, 16 * FIXED_ONE);

    editor.vehicle.currentDirtTriangle = 0;
    Press(VK_DELETE);
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 0);
}

// A count of 99 leaves one free slot, index 99. The face that fills it brings no message; three
// more picks bring exactly one, leave the stored face alone and return the tool to step 0.
TEST_F(VehicleTool, TheHundredthAtomFaceIsTheLast) {
    RunCommand(shell, CMD_VEHICLE_FACES);
    VehicleRecord& vehicle = editor.vehicle;
    vehicle.atomFaceCount = 99;
    ClickAtom(1);
    ClickAtom(2);
    ClickAtom(4);
    ASSERT_EQ(vehicle.atomFaceCount, 100);
    EXPECT_EQ(vehicle.currentAtomFace, 99);
    EXPECT_EQ(vehicle.atomFaces[99].c, 4);
    EXPECT_TRUE(fake.platform.messages.empty());

    ClickAtom(3);
    ClickAtom(4);
    ClickAtom(5);
    EXPECT_EQ(vehicle.atomFaceCount, 100);
    EXPECT_EQ(vehicle.atomFaces[99].a, 1);
    ASSERT_EQ(fake.platform.messages.size(), 1u);
    EXPECT_EQ(fake.platform.messages[0].first, "Too many atom faces (limit 100).");
    EXPECT_EQ(editor.toolStep, 0);
}

// Complements the case where the third pick repeats the second: 1, 2, 1 also ends at step 3
// without a face.
TEST_F(VehicleTool, AtomFacesStopWhenTheThirdPickRepeatsTheFirst) {
    RunCommand(shell, CMD_VEHICLE_FACES);
    ClickAtom(1);
    ClickAtom(2);
    ClickAtom(1);
    EXPECT_EQ(editor.toolStep, 3);
    EXPECT_EQ(editor.vehicle.atomFaceCount, 0);
}

// With Y held, this drag of (+10, +5) would move a valid atom by 10 in x and 5 in z.
TEST_F(VehicleTool, ADragWithoutACurrentAtomMovesNothing) {
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    VehicleRecord& vehicle = editor.vehicle;
    vehicle.currentAtom = vehicle.atomCount;  // left past the end by a deletion
    const auto before = std::make_unique<VehicleRecord>(vehicle);
    OnKeyDown(input, VK_SHIFT);
    OnKeyDown(input, 'Y');
    Turn(MAIN_WINDOW, 100, 100, BUTTON_SHIFT);
    Turn(MAIN_WINDOW, 100, 100, BUTTON_LEFT | BUTTON_SHIFT);
    Turn(MAIN_WINDOW, 110, 105, BUTTON_LEFT | BUTTON_SHIFT);
    // Runs to index 6 inclusive, because currentAtom is 6 and a stray write would land in that
    // slot past the count.
    for (size_t i = 0; i <= 6; ++i) EXPECT_EQ(AtomPosition(vehicle.atoms[i]), AtomPosition(before->atoms[i])) << i;
}

// The turn without a button makes the next one a fresh press. Moving on to atom 2 with the button
// still down must not pick again.
TEST_F(VehicleTool, OnlyAFreshPressPicksAnAtom) {
    RunCommand(shell, CMD_VEHICLE_VERTICES);
    const auto screen = AtomsOnScreen(*shell.frame, editor.vehicle);
    Turn(MAIN_WINDOW, screen[4].sx, screen[4].sy, 0);
    Turn(MAIN_WINDOW, screen[4].sx, screen[4].sy, BUTTON_LEFT);
    EXPECT_EQ(editor.vehicle.currentAtom, 4);
    Turn(MAIN_WINDOW, screen[2].sx, screen[2].sy, BUTTON_LEFT);  // dragged over atom 2
    EXPECT_EQ(editor.vehicle.currentAtom, 4);
}

// The current atom is valid, so the missing triangle is due to the running tool and not to the
// lack of an atom. The same Insert under CMD_VEHICLE_VERTICES does make one.
TEST_F(VehicleTool, DirtTrianglesBelongToTheAtomsVariantAlone) {
    editor.vehicle.currentAtom = 1;
    for (const int command : {CMD_VEHICLE_LINKS, CMD_VEHICLE_FACES}) {
        RunCommand(shell, command);
        EnterTextureWindow();
        Press(VK_INSERT);
        EXPECT_EQ(editor.vehicle.dirtTriangleCount, 0) << command;
    }
}

}  // namespace
}  // namespace gv
