/*
 * Runs texture menu commands on a small object in an editor with a faked platform, and checks what
 * they do to faces, texels, the dirt triangles of a vehicle and the texture view. Most of the
 * tests that change faces or texels make two copies of one starting state: the library function
 * works on one, RunCommand on the other, and the results must be equal. That proves the wiring
 * from command id to operation, while the operation's own arithmetic goes unchecked here. Dialog
 * answers are queued on the fake platform before the command that needs them, and an empty queue
 * acts as Cancel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "model/colour_conversions.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "texture/face_painting.h"
#include "texture/projection_place_texture.h"
#include "texture/texture_point_edits.h"

namespace gv {
namespace {

// The alpha byte lies above a colour of three five-bit parts in the low 15 bits. 0x03E0 fills the
// middle part, which is green.
constexpr uint32_t OPAQUE_ALPHA = 0xFF000000;

// Three faces with texture points across the texture, all points selected
// and the first and last faces selected, under a turned camera.
class TextureCommands : public ::testing::Test {
protected:
    // The faces are put straight into the record, so countFaces has to run afterwards to bring the
    // object's counts in line with them. The middle face stays unselected, which gives the colour
    // test a face that must not change.
    void SetUp() override {
        ObjectRecord& object = editor.object;
        for (const Vec3Fix p : {Vec3Fix{0, 0, 0}, {2 * FIXED_ONE, 0, FIXED_ONE}, {0, FIXED_ONE, -FIXED_ONE},
                                {3 * FIXED_ONE, 2 * FIXED_ONE, FIXED_ONE}})
            test::AddVertex(object, p.x, p.y, p.z);
        test::AddTriangle(object, 0, 1, 2, OPAQUE_ALPHA | 0x7C00, {1000, 1000, 9000, 2000, 3000, 8000});
        test::AddTriangle(object, 1, 3, 2, 0x001F, {0, 0, 16000, 0, 0, 16000});
        test::AddSprite(object, 3, 0x03E0, FIXED_ONE, {12000, 12000, 15000, 15000});
        test::RecordingMessages messages;
        countFaces(object, messages);
        object.faceSelected[0] = object.faceSelected[2] = 1;
        object.stSelected.fill(1);
        object.vertexSelected[1] = 1;
        editor.camera.objectAngles[0] = 0.3f;
        editor.camera.cameraYaw = 0.7f;
        editor.camera.cameraPitch = -0.4f;
        editor.camera.cameraRoll = 0.2f;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.first);
        return texts;
    }

    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(TextureCommands, PlaceUsesEachCommandsProjectionAndTheCameraAsItIs) {
    // These angles repeat by hand what SetUp gives the camera. Change one and the other must
    // follow, or the expected projection is computed for a different view.
    ProjectionAngles angles;
    angles.objectAngles = {0.3f, 0, 0};
    angles.cameraYaw = 0.7f;
    angles.cameraPitch = -0.4f;
    angles.cameraRoll = 0.2f;
    const std::pair<int, ProjectionKind> cases[] = {
        {CMD_PLACE_X, ProjectionKind::X},
        {CMD_PLACE_Y, ProjectionKind::Y},
        {CMD_PLACE_Z, ProjectionKind::Z},
        {CMD_PLACE_VIEW, ProjectionKind::VIEW},
        {CMD_PLACE_X_CYLINDER, ProjectionKind::X_CYLINDER},
        {CMD_PLACE_Y_CYLINDER, ProjectionKind::Y_CYLINDER},
        {CMD_PLACE_Z_CYLINDER, ProjectionKind::Z_CYLINDER},
        {CMD_PLACE_SPHERE, ProjectionKind::SPHERE_Y},
        {CMD_PLACE_Y_CYLINDER_VIEW, ProjectionKind::Y_CYLINDER_VIEW},
        {CMD_PLACE_X_CYLINDER_VIEW, ProjectionKind::X_CYLINDER_VIEW},
        {CMD_PLACE_Z_CYLINDER_VIEW, ProjectionKind::Z_CYLINDER_VIEW},
        {CMD_PLACE_SPHERE_VIEW, ProjectionKind::SPHERE_VIEW},
    };
    const auto start = std::make_unique<ObjectRecord>(editor.object);
    for (const auto& [id, kind] : cases) {
        SCOPED_TRACE(id);
        // Each projection overwrites texture coordinates, so every case must start again from the
        // saved object. SetUp selected all points, hence the clearing before four are chosen.
        editor.object = *start;
        editor.object.stSelected.fill(0);
        // Points are numbered through the faces in order: 0 to 2 belong to the first triangle and
        // 3 to 5 to the second. Points 1 and 3 stay unselected, so a command that moved whole
        // faces would differ from the expected result.
        for (int point : {0, 2, 4, 5}) editor.object.stSelected[point] = 1;  // some corners of both triangles
        auto expected = std::make_unique<ObjectRecord>(editor.object);
        test::RecordingMessages messages;
        PlaceTexture(*expected, kind, false, angles, messages);
        RunCommand(shell, id);
        EXPECT_EQ(editor.object.faces, expected->faces);
        // Without this a command that did nothing would still pass whenever the expected operation
        // did nothing either.
        EXPECT_NE(editor.object.faces, start->faces);
    }
}

TEST_F(TextureCommands, FlipsAndTurnsOfTheSelectedPoints) {
    const std::pair<int, StTransform> cases[] = {
        {CMD_FLIP_STS_X, StTransform::FLIP_X},
        {CMD_FLIP_STS_Y, StTransform::FLIP_Y},
        {CMD_ROTATE_STS_CCW, StTransform::ROTATE_CCW},
        {CMD_ROTATE_STS_CW, StTransform::ROTATE_CW},
    };
    const auto start = std::make_unique<ObjectRecord>(editor.object);
    for (const auto& [id, transform] : cases) {
        SCOPED_TRACE(id);
        // The restore matters here because turns and flips add up: a clockwise turn run after a
        // counterclockwise one would bring the points back to where they began.
        editor.object = *start;
        auto expected = std::make_unique<ObjectRecord>(editor.object);
        test::RecordingMessages messages;
        TransformSelectedSts(*expected, transform, messages);
        RunCommand(shell, id);
        EXPECT_EQ(editor.object.faces, expected->faces);
        EXPECT_NE(editor.object.faces, start->faces);
    }
}

TEST_F(TextureCommands, SetColorStartsFromTheFirstSelectedFaceAndKeepsAlpha) {
    platform.colorChoices = {0x00FF00};  // green, as the chooser gives it
    RunCommand(shell, CMD_SET_COLOR);
    // The first selected face is face 0, and its colour goes to the chooser in the platform's
    // form, without the alpha.
    EXPECT_EQ(platform.colorInitials, std::vector<uint32_t>{MaterialColorToColorref(0x7C00)});
    // A triangle takes 11 words of the face table with its colour in the second, so the three
    // colours are at 1, 11 + 1 = 12 and 22 + 1 = 23. Face 0 had alpha bits and keeps them; the
    // sprite at 23 had none and gets none.
    EXPECT_EQ(editor.object.faces[1], OPAQUE_ALPHA | 0x03E0);
    EXPECT_EQ(editor.object.faces[12], 0x001Fu);  // not selected
    EXPECT_EQ(editor.object.faces[23], 0x03E0u);

    editor.object.faceSelected = {};
    RunCommand(shell, CMD_SET_COLOR);  // cancelled; face 0 when none is selected
    EXPECT_EQ(platform.colorInitials.back(), MaterialColorToColorref(0x03E0));

    RunCommand(shell, CMD_NEW_OBJECT);
    RunCommand(shell, CMD_SET_COLOR);  // no face: the chooser keeps its last colour
    EXPECT_EQ(platform.colorInitials.back(), MaterialColorToColorref(0x03E0));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TextureCommands, PaintColorIsTheNearestPaletteEntryButNeverTheLast) {
    editor.paintColor = 28;  // (0, 224, 0) in the default palette
    // The chooser's value has blue in the high byte: 0xC0 is blue 192, 0xE0 green 224 and 0xE0 red
    // 224. That is exactly entry 255, the one that may not be picked.
    platform.colorChoices = {0xC0E0E0};  // entry 255, (224, 224, 192)
    RunCommand(shell, CMD_PAINT_COLOR);
    EXPECT_EQ(platform.colorInitials, std::vector<uint32_t>{0x00E000});
    // Entries 223 (192, 224, 192) and 251 (224, 192, 192) both miss the wanted colour by 32 in one
    // channel, while 254 (224, 224, 128) misses by 64. The lower index wins the tie.
    EXPECT_EQ(editor.paintColor, 223);  // (192, 224, 192): nearest of 0..254, lowest of the ties
    RunCommand(shell, CMD_PAINT_COLOR);  // cancelled
    EXPECT_EQ(editor.paintColor, 223);
    EXPECT_EQ(platform.colorInitials.back(), 0xC0E0C0u);  // entry 223 again
}

TEST_F(TextureCommands, PaintingGoesIntoTheEditorsTexture) {
    // The number must match the 77 passed to PaintEdges below, since the command takes its colour
    // from the editor and the direct call from its argument.
    editor.paintColor = 77;
    using Operation = std::function<void(ObjectRecord&, TextureImage&, Messages&)>;
    const std::pair<int, Operation> cases[] = {
        {CMD_PAINT_EDGES, [](ObjectRecord& o, TextureImage& t, Messages& m) { PaintEdges(o, t, 77, m); }},
        {CMD_PAINT_POLYGONS, [](ObjectRecord& o, TextureImage& t, Messages& m) { PaintPolygons(o, t, m); }},
        {CMD_AUTO_COLOR, [](ObjectRecord& o, TextureImage& t, Messages& m) { AutoColor(o, t, m); }},
        {CMD_CONVERT_COLORS, [](ObjectRecord& o, TextureImage&, Messages& m) { ConvertSelectedFacesColors(o, m); }},
    };
    // Something to average for AutoColor.
    for (size_t i = 0; i < editor.texture.texels.size(); i += 3) editor.texture.texels[i] = uint8_t(i);
    const auto start = std::make_unique<Editor>(editor);
    for (const auto& [id, operation] : cases) {
        SCOPED_TRACE(id);
        // The whole editor is put back, so the paint colour and the selection return along with
        // the texture and the object.
        editor = *start;
        auto expected = std::make_unique<Editor>(*start);
        test::RecordingMessages messages;
        operation(expected->object, expected->texture, messages);
        RunCommand(shell, id);
        EXPECT_EQ(editor.texture.texels, expected->texture.texels);
        EXPECT_EQ(editor.object.faces, expected->object.faces);
        // Either difference will do, because converting colours writes to the faces and leaves the
        // texture alone, while painting writes texels.
        EXPECT_TRUE(editor.texture.texels != start->texture.texels || editor.object.faces != start->object.faces);
    }
}

TEST_F(TextureCommands, DirtTrianglesBelongToTheCurrentAtom) {
    RunCommand(shell, CMD_NEW_DIRT_TRIANGLE);  // no atom yet
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 0);
    RunCommand(shell, CMD_CREATE_ATOM);
    RunCommand(shell, CMD_NEW_DIRT_TRIANGLE);
    RunCommand(shell, CMD_NEW_DIRT_TRIANGLE);
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 2);
    EXPECT_EQ(editor.vehicle.atoms[0].dirtCount, 2);
    EXPECT_EQ(editor.vehicle.currentDirtTriangle, 1);
    RunCommand(shell, CMD_DELETE_DIRT_TRIANGLE);
    // Deleting takes away the current triangle and leaves none current, which is why the second
    // delete finds nothing to remove. A new triangle is made current again.
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 1);
    EXPECT_EQ(editor.vehicle.currentDirtTriangle, -1);
    RunCommand(shell, CMD_DELETE_DIRT_TRIANGLE);  // nothing picked
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 1);
    RunCommand(shell, CMD_CREATE_ATOM);  // the new atom is the current one
    RunCommand(shell, CMD_NEW_DIRT_TRIANGLE);
    EXPECT_EQ(editor.vehicle.atoms[1].dirtCount, 1);
    // The first atom had two triangles and lost one; the triangle added after the second atom was
    // created must not be counted here.
    EXPECT_EQ(editor.vehicle.atoms[0].dirtCount, 1);
}

TEST_F(TextureCommands, WholeAndResetTextureShowAllOfIt) {
    editor.texturePath = "paint.pcx";
    OnResize(shell, TEXTURE_WINDOW, 300, 200);
    editor.textureView = {FIXED_ONE, 2 * FIXED_ONE, 30 * FIXED_ONE, 40 * FIXED_ONE};
    RunCommand(shell, CMD_WHOLE_TEXTURE);
    EXPECT_EQ(editor.textureView.viewLeft, 0);
    EXPECT_EQ(editor.textureView.viewBottom, 256 * FIXED_ONE);
    // Whole Texture changes the view alone: the client area keeps the 300 from the resize. Reset
    // Texture below also puts the client size back to 256 by 256.
    EXPECT_EQ(editor.settings.texClientWidth, 300);

    editor.textureView = {FIXED_ONE, 2 * FIXED_ONE, 30 * FIXED_ONE, 40 * FIXED_ONE};
    RunCommand(shell, CMD_RESET_TEXTURE);
    EXPECT_EQ(editor.settings.texClientWidth, 256);
    EXPECT_EQ(editor.settings.texClientHeight, 256);
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], "paint.pcx (256X256)");
    EXPECT_EQ(editor.textureView.viewTop, 0);
    EXPECT_EQ(editor.textureView.viewRight, 256 * FIXED_ONE);
}

}  // namespace
}  // namespace gv
