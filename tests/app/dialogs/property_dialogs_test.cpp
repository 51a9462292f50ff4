/*
 * Opens the property dialogs through their menu commands and checks both what they show and what
 * they write into the object or vehicle. For a dialog that runs to its end, the test queues an
 * answer beforehand, a function that edits the form and returns true for OK or false for Cancel.
 * Object properties instead stays open beside the editor, so the tests reach it in openDialogs and
 * press its buttons with Act. Faces are read straight from the object's packed face words, so the
 * indices in the checks depend on the sizes of the records added before.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/command_ids.h"
#include "app/dialogs/dialog_test_support.h"
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "model/colour_conversions.h"
#include "model/material.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Typing;

// The references are bound to parts of the fake, so the fake must remain the first member.
class PropertyDialogs : public ::testing::Test {
protected:
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    ObjectRecord& object = editor.object;
    VehicleRecord& vehicle = editor.vehicle;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;

    // The recorded form holds what the dialog showed when it opened, not what the answer typed
    // into it. At least one dialog must have run before this is called.
    const DialogForm& LastRun() { return platform.dialogsRun.back(); }
};

TEST_F(PropertyDialogs, VertexPropertiesEditsTheFirstSelectedVertexAndKeepsUnreadableFields) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, F(i), F(0.5), F(-i));
    // The dialog has no part in this normal component, which must survive the edit.
    object.vertices[2].ny = FIXED_ONE;
    object.vertexSelected[2] = 1;
    // Three kinds of input at once: a plain number, a text with no number, which keeps 0.5, and a
    // number followed by a unit, of which -1.25 is read.
    platform.dialogAnswers.push_back(Typing({{1008, "2.5"}, {1009, "abc"}, {1010, "-1.25 m"}}));
    RunCommand(shell, CMD_VERTEX_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Vertex 2 properties");
    EXPECT_EQ(TextOf(LastRun(), 1008), "2.000");
    EXPECT_EQ(TextOf(LastRun(), 1009), "0.500");
    EXPECT_EQ(object.vertices[2], (Vertex{F(2.5), F(0.5), F(-1.25), 0, FIXED_ONE, 0}));

    // Cancel writes nothing; with no selection vertex 0 is edited under the
    // last number shown, which Add Vertex also shows.
    object.vertexSelected[2] = 0;
    platform.dialogAnswers.push_back(Typing({{1008, "9"}}, false));
    RunCommand(shell, CMD_VERTEX_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Vertex 2 properties");
    EXPECT_EQ(object.vertices[0].x, 0);

    platform.dialogAnswers.push_back(Typing({{1008, "1.5"}}));
    // The new vertex gets index 3 although the caption still says 2, and its fields start from
    // zero.
    RunCommand(shell, CMD_ADD_VERTEX);
    EXPECT_EQ(LastRun().caption, "Vertex 2 properties");
    EXPECT_EQ(TextOf(LastRun(), 1009), "0.000");
    ASSERT_EQ(object.vertexCount, 4u);
    EXPECT_EQ(object.vertices[3], (Vertex{98304, 0, 0, 0, 0, 0}));
}

TEST_F(PropertyDialogs, SpriteRadiusIsInSixteenthsAndTypedIndicesMustNameAVertex) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, 0, 0, 0);
    // In a sprite's record, word 1 is the material, word 2 the radius and word 3 the vertex.
    test::AddSprite(object, 1, 0x12345, F(10));
    platform.dialogAnswers.push_back(Typing({{1000, "7"}, {1001, "80"}}));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Sprite 0 properties");
    EXPECT_EQ(TextOf(LastRun(), 1000), "1");
    // The field shows the radius times 16, so 10 appears as 160, and a typed 80 is stored as 5.
    EXPECT_EQ(TextOf(LastRun(), 1001), "160");
    EXPECT_FALSE(Field(LastRun(), 1005).enabled);  // "Alpha..."
    EXPECT_EQ(object.faces[3], 1u);               // 7 is no vertex of this object
    EXPECT_EQ(int32_t(object.faces[2]), F(5));
    EXPECT_EQ(object.faces[1], 0x12345u);         // no colour chosen: the material stays

    platform.dialogAnswers.push_back(Typing({{1000, "2"}, {1001, "-16"}}));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(object.faces[3], 2u);
    EXPECT_EQ(int32_t(object.faces[2]), F(-1));   // a negative radius is stored as typed
}

TEST_F(PropertyDialogs, CornerIndexEqualToTheVertexCountIsRefusedAndTheObjectStillOpens) {
    // The points (0, 0), (1, 1) and (2, 4) are not in one line, so the triangle has an area.
    for (int i = 0; i < 3; ++i) test::AddVertex(object, F(i), F(i * i), 0);
    test::AddTriangle(object, 0, 1, 2);
    // Each corner is judged by itself: 3 and -1 are refused and keep the old corners, while the 0
    // in the third field is accepted in the same OK.
    platform.dialogAnswers.push_back(Typing({{1025, "3"}, {1026, "-1"}, {1027, "0"}}));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Triangle 0 properties");
    EXPECT_EQ(object.faces[2], 0u);  // 3 names no vertex of three
    EXPECT_EQ(object.faces[3], 1u);
    EXPECT_EQ(object.faces[4], 0u);  // the last vertex may be typed
    // Index 2 is the highest that three vertices allow, so it is taken while 3 is refused again.
    // The corners end as 2, 1, 0.
    platform.dialogAnswers.push_back(Typing({{1025, "2"}, {1027, "3"}}));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(object.faces[2], 2u);
    EXPECT_EQ(object.faces[4], 0u);

    // What the dialog left is an object that every writer's reader takes back.
    test::RecordingMessages messages;
    const std::string geo = EncodeGeo(object);
    // Each pair joins one format's encoded bytes with the reader for that format. The Geo text is
    // copied into bytes because the loader takes both formats in the same way.
    for (const auto& [bytes, read] : {std::pair{EncodeObx(object), ObjectReader(ReadObx)},
                                      std::pair{std::vector<uint8_t>(geo.begin(), geo.end()), ObjectReader(ReadGeo)}}) {
        auto back = test::EmptyObject();
        EXPECT_TRUE(LoadObjectBytes(bytes, LoadMode::Open, *back, read, messages));
        EXPECT_EQ(back->faces[2], 2u);
    }
    EXPECT_TRUE(messages.Silent());
}

TEST_F(PropertyDialogs, ColorReplacesTheWholeMaterialOnlyWhenConfirmed) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, 0, 0, 0);
    test::AddLine(object, 0, 1, 0xFF8B001F);
    test::AddTriangle(object, 0, 1, 2, 0xFF8B001F);
    object.faceSelected[1] = 1;
    // Builds an answer that presses the colour button, which takes the next queued colour, and
    // then ends the dialog with OK or Cancel.
    const auto chooseRed = [](bool ok) {
        return [ok](DialogForm& form) {
            form.onEvent(form, {1029});
            return ok;
        };
    };
    platform.colorChoices.push_back(0x0000FF);  // pure red as the chooser gives it
    platform.dialogAnswers.push_back(chooseRed(false));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Triangle 1 properties");
    EXPECT_EQ(TextOf(LastRun(), 1027), "2");
    // The chooser starts from the colour in the low bits of the material, 0x001F, without the
    // upper half 0xFF8B.
    EXPECT_EQ(platform.colorInitials.back(), MaterialColorToColorref(0x001F));
    // The line's record takes ten words, so the triangle starts at word 10 and its material is
    // word 11. A colour chosen before Cancel must not reach it.
    EXPECT_EQ(object.faces[11], 0xFF8B001Fu);

    platform.colorChoices.push_back(0x0000FF);
    platform.dialogAnswers.push_back(chooseRed(true));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    // Red moves from the low byte of the chooser's value to bits 10 to 14 of the material. Nothing
    // of the old upper half 0xFF8B is kept.
    EXPECT_EQ(object.faces[11], 0x7C00u);
    EXPECT_EQ(object.faces[1], 0xFF8B001Fu);  // the line was not the face edited
}

TEST_F(PropertyDialogs, FacePropertiesOfAnEmptyObjectOpensNothing) {
    // There is no face to edit here. Set Alpha differs in this, as it opens on an empty object
    // too.
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_TRUE(platform.dialogsRun.empty());
}

TEST_F(PropertyDialogs, ObjectPropertiesIsModelessAndOneAtATime) {
    test::AddVertex(object, F(-1), F(2), F(3));
    test::AddVertex(object, F(4), F(-5), F(6.5));
    object.vertexSelected[1] = 1;
    test::AddTriangle(object, 0, 1, 1);
    // The dialog has boxes for the low four bits only. The upper four are set here to show that
    // they pass through an OK unchanged.
    object.flags = 0xF3;
    object.textureName = "car.pcx";
    RunCommand(shell, CMD_OBJECT_PROPERTIES);
    RunCommand(shell, CMD_OBJECT_PROPERTIES);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    DialogForm& form = platform.openDialogs[0];
    EXPECT_EQ(form.caption, "Object properties");
    EXPECT_EQ(TextOf(form, 1019), "2 vertices (1 selected, 0 relative)");
    EXPECT_EQ(TextOf(form, 1018), "1 faces (0 selected, 0 hidden)");
    EXPECT_EQ(TextOf(form, 1016), "car.pcx");
    // The dimension fields are the smallest and largest coordinates over the vertices: -1 is the
    // lowest x, 2 the highest y and 6.5 the highest z.
    EXPECT_EQ(TextOf(form, 1030), "-1.000");
    EXPECT_EQ(TextOf(form, 1034), "2.000");
    EXPECT_EQ(TextOf(form, 1035), "6.500");
    EXPECT_EQ(TextOf(form, 1021), "0.500");  // shadow corner 0 s, in texels
    EXPECT_EQ(TextOf(form, 1026), "50.500");
    EXPECT_TRUE(CheckedOf(form, 1002));
    EXPECT_FALSE(CheckedOf(form, 1005));

    // Switching windows refills what was typed but not confirmed.
    Field(form, 1016).text = "typed.pcx";
    // Coming back to the window reads the object again, so the unconfirmed name is lost.
    platform.Activate(0);
    EXPECT_EQ(TextOf(platform.openDialogs[0], 1016), "car.pcx");

    DialogForm& again = platform.openDialogs[0];
    Field(again, 1016).text = "new.bmx";
    Field(again, 1002).checked = false;
    Field(again, 1006).checked = true;
    Field(again, 1051).checked = true;
    Field(again, 1017).text = "2.5";
    Field(again, 1020).text = "x";  // not a number: keeps its value
    // Texture coordinates are shown in texels of a 256 texel side, so 128 is stored as 0.5.
    Field(again, 1028).text = "128";
    // Cleared so that the check below can be met only by a redraw that comes after this point.
    editor.redrawPending = false;
    EXPECT_TRUE(platform.Act(0, {ID_OK}));
    // 0xF3 loses bit 0 through box 1002 and gains bit 3 through box 1006, which gives 0xFA.
    EXPECT_EQ(object.flags, 0xFAu);
    EXPECT_EQ(object.textureName, "new.bmx");
    EXPECT_EQ(object.shadow.shadowFlat, 1);
    EXPECT_EQ(object.shadow.shadowWidth, 2.5f);
    EXPECT_EQ(object.shadow.shadowTop, 0.0f);
    EXPECT_EQ(object.shadow.shadowSt[3].t, 0.5f);
    EXPECT_TRUE(editor.redrawPending);

    RunCommand(shell, CMD_OBJECT_PROPERTIES);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    // False means that the dialog stayed open under Resize Object, so the Cancel below still has a
    // dialog to close.
    EXPECT_FALSE(platform.Act(0, {1004}));  // "Resize..." opens Resize Object on top
    EXPECT_EQ(LastRun().caption, "Resize Object");
    EXPECT_TRUE(platform.Act(0, {ID_CANCEL}));
    EXPECT_EQ(object.flags, 0xFAu);
}

TEST_F(PropertyDialogs, AtomPropertiesKeepsTheFlagsItDoesNotShow) {
    vehicle = *test::MakeVehicle({{0, 0, 0}, {F(1), F(2), F(3)}}, {});
    vehicle.currentAtom = 1;
    vehicle.atoms[1].radius = F(0.25);
    // 0x20D is 0x200 plus 0x08 plus 5, and the dialog has no box for 0x200.
    vehicle.atoms[1].flags = 0x20Du;  // wheel number 5, Wheel, bit 9
    vehicle.atoms[1].dirtCount = 3;
    platform.dialogAnswers.push_back([](DialogForm& form) {
        Field(form, 1004).text = "12";
        Field(form, 1006).checked = false;
        Field(form, 1017).checked = true;
        Field(form, 1009).text = "-0.5";
        return true;
    });
    RunCommand(shell, CMD_ATOM_PROPERTIES);
    const DialogForm& shown = LastRun();
    EXPECT_EQ(shown.caption, "Atom 1 properties");
    EXPECT_EQ(TextOf(shown, 1007), "0.250");
    EXPECT_EQ(TextOf(shown, 1004), "5");
    EXPECT_TRUE(CheckedOf(shown, 1006));
    EXPECT_EQ(TextOf(shown, 1019), "3 dirt triangles");
    // The typed 12 keeps its low three bits, 4. Box 1006 takes out 0x08, box 1017 adds 0x100, and
    // 0x200 stays, which makes 0x304.
    EXPECT_EQ(vehicle.atoms[1].flags, 0x304u);  // wheel number 4, Flag3, bit 9 kept
    EXPECT_EQ(vehicle.atoms[1].y, F(-0.5));
    EXPECT_EQ(vehicle.atoms[1].x, F(1));

    // The new vehicle has no atoms, so the count of dialogs run must stay at the one from above.
    NewVehicle(vehicle);
    RunCommand(shell, CMD_ATOM_PROPERTIES);  // no atom, no dialog
    EXPECT_EQ(platform.dialogsRun.size(), 1u);
}

TEST_F(PropertyDialogs, LinkForceFieldSpringBoxAndSliderFollowEachOther) {
    // Atoms 0 and 1 are 5 apart, by the 3-4-5 triangle, while the link's length is set to 2.5.
    // Normalize has a visible difference to remove.
    vehicle = *test::MakeVehicle({{0, 0, 0}, {F(3), F(4), 0}, {0, F(1), 0}}, {test::Link(0, 1, 0x100000)});
    vehicle.links[0].length = F(2.5);
    platform.dialogAnswers.push_back([](DialogForm& form) {
        EXPECT_EQ(form.caption, "Link properties");
        // Lengths appear as whole numbers here, so 2.5 shows as 2.
        EXPECT_EQ(TextOf(form, 1012), "2");
        EXPECT_FALSE(CheckedOf(form, 1045));
        // Above the spring range the slider stands for the force divided by 256: 0x100000 gives
        // 4096, and 70000 gives 273 with the rest dropped.
        EXPECT_EQ(Field(form, 1044).value, 4096);
        test::Type(form, 1015, "70000");
        EXPECT_FALSE(CheckedOf(form, 1045));
        EXPECT_EQ(Field(form, 1044).value, 273);
        test::Click(form, 1045, true);
        // 70000 is too large for a spring, so ticking the box lowers it to 65535, the largest
        // spring force. The slider then stands for half the force, 32767.
        EXPECT_EQ(TextOf(form, 1015), "65535");
        EXPECT_EQ(Field(form, 1044).value, 32767);
        EXPECT_EQ(Field(form, 1044).maximum, 32767);
        // The handler moves one step further than the control did, from 99 to 98, and the force of
        // a spring is twice that, 196.
        Field(form, 1044).value = 99;  // the control's own line step
        form.onEvent(form, {1044, SliderAction::LINE_UP});
        EXPECT_EQ(TextOf(form, 1015), "196");
        test::Click(form, 1045, false);
        // Clearing the box lifts the force to 65536, the smallest that is not a spring, and 65536
        // / 256 puts the slider at its lower end.
        EXPECT_EQ(TextOf(form, 1015), "65536");
        EXPECT_EQ(Field(form, 1044).value, 256);
        form.onEvent(form, {1004});  // Normalize acts at once
        EXPECT_EQ(TextOf(form, 1012), "5");
        EXPECT_EQ(TextOf(form, 1014), "7");
        return false;
    });
    RunCommand(shell, CMD_LINK_PROPERTIES);
    EXPECT_EQ(vehicle.links[0].length, F(5));  // Cancel does not undo Normalize
    // Unlike the length, the force was changed only in the form, so Cancel leaves it alone.
    EXPECT_EQ(vehicle.links[0].force, 0x100000);

    platform.dialogAnswers.push_back(
        Typing({{1016, "2"}, {1017, "3"}, {1012, "-2"}, {1013, "x"}, {1014, "9"}, {1015, "1234"}}));
    RunCommand(shell, CMD_LINK_PROPERTIES);
    const LinkRecord& link = vehicle.links[0];
    EXPECT_EQ(link.atomA, 2);
    EXPECT_EQ(link.atomB, 1);  // atom 3 does not exist
    // A negative length is stored as typed, with no lower limit applied.
    EXPECT_EQ(link.length, F(-2));
    EXPECT_EQ(link.min, 0);
    EXPECT_EQ(link.max, F(9));
    EXPECT_EQ(link.force, 1234);
}

TEST_F(PropertyDialogs, SetAlphaStartsFromTheFirstSelectedFaceAndAppliesToTheSelection) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, 0, 0, 0);
    // The top byte 0x7F is the alpha, 127. The next byte, 0x9F, holds the envmap factor in its
    // upper seven bits and a flag in its lowest, so the factor shows as 158 and not 159.
    test::AddTriangle(object, 0, 1, 2, 0x7F9F8123);
    test::AddTriangle(object, 0, 1, 2, 0x00000123);
    test::AddTriangle(object, 0, 1, 2, 0x00000456);
    object.faceSelected[0] = object.faceSelected[1] = 1;
    platform.dialogAnswers.push_back([](DialogForm& form) {
        Field(form, 1003).checked = false;
        Field(form, 1004).checked = true;
        Field(form, 1024).text = "300";
        Field(form, 1023).text = "7";
        return true;
    });
    RunCommand(shell, CMD_SET_ALPHA);
    const DialogForm& shown = LastRun();
    EXPECT_EQ(shown.caption, "Alpha settings");
    EXPECT_TRUE(CheckedOf(shown, 1004));  // alpha 127 is a constant alpha
    EXPECT_EQ(TextOf(shown, 1024), "127");
    EXPECT_EQ(TextOf(shown, 1023), "158");
    EXPECT_TRUE(CheckedOf(shown, 1021));
    EXPECT_TRUE(CheckedOf(shown, 1022));
    // 300 is held to 253, the highest constant alpha, and 7 becomes 6 because the lowest bit of
    // that byte belongs to a flag. Both flag boxes were left ticked from the first face.
    const uint32_t bits = (253u << 24) | (6u << 16) | MATERIAL_SPECULAR | MATERIAL_TEXTURED;
    EXPECT_EQ(object.faces[1], bits | 0x0123);
    // A triangle takes 11 words, so the materials are at 1, 12 and 23. The second face gains the
    // flags it did not have, because the settings go to the whole selection. The colour in the low
    // bits stays.
    EXPECT_EQ(object.faces[12], bits | 0x0123);
    EXPECT_EQ(object.faces[23], 0x0456u);

    // The same changes would alter the face on OK, so the unchanged word shows that Cancel stops
    // them.
    platform.dialogAnswers.push_back([](DialogForm& form) {
        Field(form, 1004).checked = false;
        Field(form, 1005).checked = true;
        Field(form, 1022).checked = false;
        return false;
    });
    RunCommand(shell, CMD_SET_ALPHA);
    EXPECT_EQ(object.faces[1], bits | 0x0123);  // cancelled
    platform.dialogAnswers.push_back([](DialogForm& form) {
        Field(form, 1004).checked = false;
        Field(form, 1005).checked = true;
        Field(form, 1021).checked = false;
        return true;
    });
    RunCommand(shell, CMD_SET_ALPHA);
    // Radio 1005 stands for alpha 254, and clearing box 1021 removes the specular flag but leaves
    // the textured one.
    EXPECT_EQ(object.faces[1], (254u << 24) | (6u << 16) | MATERIAL_TEXTURED | 0x0123);
}

TEST_F(PropertyDialogs, SetAlphaOnAnEmptyObjectStartsAtNone) {
    RunCommand(shell, CMD_SET_ALPHA);
    // The dialog still opens with no face to start from, and shows no alpha, a factor of 0 and no
    // texture.
    ASSERT_EQ(platform.dialogsRun.size(), 1u);
    EXPECT_TRUE(CheckedOf(LastRun(), 1003));
    EXPECT_EQ(TextOf(LastRun(), 1023), "0");
    EXPECT_FALSE(CheckedOf(LastRun(), 1022));
}

TEST_F(PropertyDialogs, ASpringIsAForceBelowOneExactly) {
    // The link's force, what the user does (types a force, sets Spring), and
    // then the force field, Spring and the slider's range and position.
    struct Case {
        int32_t force;
        const char* typed;
        std::optional<bool> spring;
        const char* field;
        bool checked;
        int lo, hi, position;
    };
    // Below 65536 the slider runs from 0 to 32767 at half the force, otherwise from 256 to 16384
    // at the force divided by 256. The position is held to the range, so -6 stands at 0 and
    // 0x7FFFFFFF at 16384. Setting Spring changes the force only when it is on the wrong side:
    // 100000 with 65535 typed and the box cleared becomes 65536, while 4000 is kept.
    const Case cases[] = {
        {65536, nullptr, {}, "65536", false, 256, 16384, 256},
        {65535, nullptr, {}, "65535", true, 0, 32767, 32767},
        {-6, nullptr, {}, "-6", true, 0, 32767, 0},
        {0x7FFFFFFF, nullptr, {}, "2147483647", false, 256, 16384, 16384},
        {1000, "65536", {}, "65536", false, 256, 16384, 256},
        {100000, "65535", {}, "65535", true, 0, 32767, 32767},
        {1000, "65536", true, "65535", true, 0, 32767, 32767},
        {100000, "65535", false, "65536", false, 256, 16384, 256},
        {100000, "70000", true, "65535", true, 0, 32767, 32767},
        {1000, "1000", false, "65536", false, 256, 16384, 256},
        {1000, "4000", true, "4000", true, 0, 32767, 2000},  // already a spring: kept
    };
    vehicle = *test::MakeVehicle({{0, 0, 0}, {F(1), 0, 0}}, {test::Link(0, 1, 0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.force) + " " + (c.typed ? c.typed : "-"));
        vehicle.links[0].force = c.force;
        platform.dialogAnswers.push_back([&c](DialogForm& form) {
            // Typing comes before the click, so that the box acts on the typed force and not on
            // the stored one.
            if (c.typed) test::Type(form, 1015, c.typed);
            if (c.spring) test::Click(form, 1045, *c.spring);
            EXPECT_EQ(TextOf(form, 1015), c.field);
            EXPECT_EQ(CheckedOf(form, 1045), c.checked);
            const DialogField& slider = Field(form, 1044);
            EXPECT_EQ(slider.minimum, c.lo);
            EXPECT_EQ(slider.maximum, c.hi);
            EXPECT_EQ(slider.value, c.position);
            return true;
        });
        RunCommand(shell, CMD_LINK_PROPERTIES);
        // OK stores the number in the field. For -6 and 0x7FFFFFFF this shows that a slider held
        // at its end does not write its own position back.
        EXPECT_EQ(vehicle.links[0].force, FieldInteger(c.field));
    }
}

TEST_F(PropertyDialogs, TheSliderWritesTheForceInItsKindsSteps) {
    vehicle = *test::MakeVehicle({{0, 0, 0}, {F(1), 0, 0}}, {test::Link(0, 1, 0x100000)});
    platform.dialogAnswers.push_back([](DialogForm& form) {
        DialogField& slider = Field(form, 1044);
        // The control has gone from 4096 to 4112 by itself. The handler adds the second 16, and
        // 4128 times 256 is the force written.
        slider.value = 4112;  // the control's own page step from 4096
        form.onEvent(form, {1044, SliderAction::PAGE_DOWN});
        EXPECT_EQ(slider.value, 4128);
        EXPECT_EQ(TextOf(form, 1015), std::to_string(4128 * 256));
        // At the upper end there is no further step to add, so the position and the force stay at
        // the maximum.
        slider.value = 16384;
        form.onEvent(form, {1044, SliderAction::LINE_DOWN});  // held at the end
        EXPECT_EQ(TextOf(form, 1015), std::to_string(16384 * 256));
        return true;
    });
    RunCommand(shell, CMD_LINK_PROPERTIES);
    EXPECT_EQ(vehicle.links[0].force, 16384 * 256);
}

TEST_F(PropertyDialogs, AlphaAndEnvmapFieldsAreHeldToTheirRanges) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, 0, 0, 0);
    test::AddTriangle(object, 0, 1, 2, 0x0123);
    object.faceSelected[0] = 1;
    // Typed constant alpha and envmap factor, and the alpha and factor stored.
    const struct {
        const char* alpha;
        const char* env;
        uint32_t storedAlpha, storedEnv;
    } cases[] = {
        {"253", "254", 253, 254}, {"254", "255", 253, 254}, {"0", "256", 0, 254},   {"-5", "-1", 0, 0},
        {"x", "x", 0, 0},         {"1", "1", 1, 0},         {"100", "3", 100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.alpha) + " " + c.env);
        platform.dialogAnswers.push_back([&c](DialogForm& form) {
            // Setting a field by hand does not clear the other radios as a click in a real group
            // would, so the test does it.
            for (const int radio : {1003, 1005, 1006}) Field(form, radio).checked = false;
            Field(form, 1004).checked = true;
            Field(form, 1024).text = c.alpha;
            Field(form, 1023).text = c.env;
            // With both flags off, the expected word is made of alpha, factor and colour alone.
            Field(form, 1021).checked = Field(form, 1022).checked = false;
            return true;
        });
        RunCommand(shell, CMD_SET_ALPHA);
        EXPECT_EQ(object.faces[1], (c.storedAlpha << 24) | (c.storedEnv << 16) | 0x0123);
    }
}

TEST_F(PropertyDialogs, EachAtomFlagBoxSetsItsOwnBit) {
    vehicle = *test::MakeVehicle({{0, 0, 0}}, {});
    const std::pair<int, uint32_t> boxes[] = {{1006, 0x08}, {1011, 0x10}, {1012, 0x20},
                                              {1013, 0x40}, {1016, 0x80}, {1017, 0x100}};
    for (const auto& [box, bit] : boxes) {
        SCOPED_TRACE(box);
        // Starts from no flags, so that the result has to be exactly the one bit.
        vehicle.atoms[0].flags = 0;
        platform.dialogAnswers.push_back([box = box](DialogForm& form) {
            Field(form, box).checked = true;
            return true;
        });
        RunCommand(shell, CMD_ATOM_PROPERTIES);
        EXPECT_EQ(vehicle.atoms[0].flags, bit);
        // And the box shows the bit when the dialog opens again.
        platform.dialogAnswers.push_back(Typing({}, false));
        RunCommand(shell, CMD_ATOM_PROPERTIES);
        // Checking all the boxes, not just the one set, catches two boxes that read the same bit.
        for (const auto& [other, otherBit] : boxes) EXPECT_EQ(CheckedOf(LastRun(), other), other == box) << other;
    }
}

TEST_F(PropertyDialogs, LinePropertiesEditBothEnds) {
    for (int i = 0; i < 4; ++i) test::AddVertex(object, 0, 0, 0);
    // A line's record holds its two radii in words 2 and 3 and its two vertices in words 4 and 5.
    test::AddLine(object, 0, 1);  // radii 1.0 and 2.0
    platform.dialogAnswers.push_back(Typing({{1002, "3"}, {1003, "40"}}));
    RunCommand(shell, CMD_FACE_PROPERTIES);
    EXPECT_EQ(LastRun().caption, "Line 0 properties");
    EXPECT_EQ(TextOf(LastRun(), 1000), "0");
    EXPECT_EQ(TextOf(LastRun(), 1001), "16");
    EXPECT_EQ(TextOf(LastRun(), 1002), "1");
    EXPECT_EQ(TextOf(LastRun(), 1003), "32");
    EXPECT_EQ(int32_t(object.faces[2]), F(1));  // the first end as it was
    // Line radii are in sixteenths as well, so 40 is stored as 2.5. The fields left alone write
    // back the values they showed.
    EXPECT_EQ(int32_t(object.faces[3]), F(2.5));
    EXPECT_EQ(object.faces[4], 0u);
    EXPECT_EQ(object.faces[5], 3u);
}

TEST_F(PropertyDialogs, ObjectPropertiesShowsEachDimensionAndEachFlagInItsOwnField) {
    // The six limits are all different, so a field filled from the wrong axis or the wrong end
    // would show.
    test::AddVertex(object, F(-1), F(-2), F(-3));
    test::AddVertex(object, F(4), F(5), F(6));
    RunCommand(shell, CMD_OBJECT_PROPERTIES);
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    const std::pair<int, const char*> dimensions[] = {{1030, "-1.000"}, {1031, "4.000"}, {1033, "-2.000"},
                                                      {1034, "5.000"},  {1032, "-3.000"}, {1035, "6.000"}};
    for (const auto& [id, text] : dimensions) EXPECT_EQ(TextOf(platform.openDialogs[0], id), text) << id;
    Field(platform.openDialogs[0], 1029).text = "-1.5";
    EXPECT_TRUE(platform.Act(0, {ID_OK}));
    EXPECT_EQ(object.shadow.shadowBottom, -1.5f);

    const std::pair<int, uint32_t> boxes[] = {{1002, 1}, {1003, 2}, {1005, 4}, {1006, 8}};
    for (const auto& [box, bit] : boxes) {
        SCOPED_TRACE(box);
        // 0x30 lies outside the four boxes and must come through each OK together with the new
        // bit.
        object.flags = 0x30;
        RunCommand(shell, CMD_OBJECT_PROPERTIES);
        Field(platform.openDialogs[0], box).checked = true;
        EXPECT_TRUE(platform.Act(0, {ID_OK}));
        EXPECT_EQ(object.flags, 0x30 | bit);
        RunCommand(shell, CMD_OBJECT_PROPERTIES);
        for (const auto& [other, otherBit] : boxes)
            EXPECT_EQ(CheckedOf(platform.openDialogs[0], other), other == box) << other;
        // Closes the dialog so that the next round opens a new one. With one still open, the
        // command would not add another.
        EXPECT_TRUE(platform.Act(0, {ID_CANCEL}));
    }
}

TEST_F(PropertyDialogs, AtomFieldsThatHoldNoNumberKeepTheirValues) {
    vehicle = *test::MakeVehicle({{F(1), F(2), F(3)}}, {});
    vehicle.atoms[0].radius = F(0.5);
    vehicle.atoms[0].flags = 0x403;  // wheel number 3 and bit 10
    // Only the low three bits of the wheel number count.
    platform.dialogAnswers.push_back(Typing({{1008, "x"}, {1007, ""}, {1004, "520"}}));
    RunCommand(shell, CMD_ATOM_PROPERTIES);
    EXPECT_EQ(vehicle.atoms[0].x, F(1));
    EXPECT_EQ(vehicle.atoms[0].radius, F(0.5));
    EXPECT_EQ(vehicle.atoms[0].flags, 0x400u);
    platform.dialogAnswers.push_back(Typing({{1004, "four"}}));
    // Set back to 3, because the OK above stored wheel number 0 and keeping a 0 would not show
    // much.
    vehicle.atoms[0].flags = 0x403;
    RunCommand(shell, CMD_ATOM_PROPERTIES);
    EXPECT_EQ(vehicle.atoms[0].flags, 0x403u);
}

TEST_F(PropertyDialogs, EachAlphaRadioShowsAndGivesItsOwnAlpha) {
    for (int i = 0; i < 3; ++i) test::AddVertex(object, 0, 0, 0);
    test::AddTriangle(object, 0, 1, 2);
    object.faceSelected[0] = 1;
    // Three radios stand for one fixed alpha each. 1004 covers the constant values, for which 100
    // is the example.
    const std::pair<int, uint32_t> radios[] = {{1003, 0}, {1005, 254}, {1006, 255}, {1004, 100}};
    for (const auto& [radio, alpha] : radios) {
        SCOPED_TRACE(radio);
        object.faces[1] = alpha << 24;
        platform.dialogAnswers.push_back(Typing({}, false));
        RunCommand(shell, CMD_SET_ALPHA);
        for (const auto& [other, otherAlpha] : radios) EXPECT_EQ(CheckedOf(LastRun(), other), other == radio) << other;

        // Cleared so that the alpha read below comes from the radio and not from the value set for
        // the first half.
        object.faces[1] = 0;
        platform.dialogAnswers.push_back([&radios, radio = radio](DialogForm& form) {
            for (const auto& [other, otherAlpha] : radios) Field(form, other).checked = other == radio;
            // Typed for all the radios, though only 1004 may use it. The others must give their
            // own alpha in spite of it.
            Field(form, 1024).text = "100";
            return true;
        });
        RunCommand(shell, CMD_SET_ALPHA);
        EXPECT_EQ(object.faces[1] >> 24, alpha);
    }
}

TEST_F(PropertyDialogs, VertexFieldsThatHoldNoNumberKeepTheirValues) {
    test::AddVertex(object, F(1), F(2), F(3));
    // One field at a time is made unreadable while the other two keep the text they showed, so the
    // whole vertex must come back unchanged.
    for (const int field : {1008, 1009, 1010}) {
        platform.dialogAnswers.push_back(Typing({{field, "none"}}));
        RunCommand(shell, CMD_VERTEX_PROPERTIES);
        EXPECT_EQ(object.vertices[0], (Vertex{F(1), F(2), F(3), 0, 0, 0})) << field;
    }
}

}  // namespace
}  // namespace gv
