/*
 * Follows a model file made by another tool from the open, merge or drop request to the editor's
 * object, and its image to the texture. Answers are queued on the fake platform before the command
 * runs: the file choice, the import dialog, the question about an image and, where the image
 * decodes, the palette dialog. Afterwards the tests check the object, paths, remembered settings
 * and messages. Failure cases must leave the object that was open as it was.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/open_files.h"
#include "app/dialogs/import_dialog.h"
#include "app/fake_platform.h"
#include "interchange/model_files.h"
#include "support/object_fixtures.h"
#include "support/other_program.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

// Open and Merge Object of the models of other tools, through the import
// dialog and the real importer.
class ModelFileFlows : public ::testing::Test {
protected:
    void Choose(const std::string& path) { platform.fileChoices.push_back(FileChoice{path, 1}); }
    // The dialog answered with OK after `fill` changed its fields.
    void AnswerDialog(std::function<void(DialogForm&)> fill = {}) {
        // The answer runs later, inside the command, so fill is captured by value. It is tested
        // first because calling an empty std::function throws. Returning true stands for OK.
        platform.dialogAnswers.push_back([fill](DialogForm& form) {
            if (fill) fill(form);
            return true;
        });
    }

    test::TempFolder folder;
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(ModelFileFlows, OpenAsksTheImportDialogAndRemembersItsChoices) {
    test::WriteDae(folder / "tri.dae");
    // The scale is kept in thousandths: 3000 appears in the dialog as "3", and the 2 typed there
    // comes back as 2000.
    editor.settings.importScaleMilli = 3000;
    Choose(folder / "tri.dae");
    AnswerDialog([](DialogForm& form) {
        EXPECT_EQ(TextOf(form, ID_IMPORT_SCALE), "3");  // the remembered scale
        Field(form, ID_IMPORT_SCALE).text = "2";
        Field(form, ID_IMPORT_Y_UP).checked = false;
        Field(form, ID_IMPORT_Z_UP).checked = true;
    });
    RunCommand(shell, CMD_OPEN_OBJECT);
    ASSERT_EQ(platform.dialogsRun.size(), 1u);
    EXPECT_EQ(platform.dialogsRun[0].caption, "Import model");
    ASSERT_EQ(editor.object.vertexCount, 3u);
    // The Collada file's (0,0,1), already Y up, is taken as Z up and doubled.
    EXPECT_EQ((std::array{editor.object.vertices[2].y, editor.object.vertices[2].z}),
              (std::array{0, -2 * FIXED_ONE}));
    // The path is that of the model file itself, although its contents were converted on the way
    // in.
    EXPECT_EQ(editor.objectPath, folder / "tri.dae");
    EXPECT_EQ(editor.settings.importScaleMilli, 2000);
    EXPECT_EQ(editor.settings.importUp, 1);
}

TEST_F(ModelFileFlows, ACancelledDialogOrABadNumberImportsNothingUnasked) {
    test::WriteDae(folder / "tri.dae");
    test::AddVertex(editor.object, 1, 2, 3);
    Choose(folder / "tri.dae");
    AnswerDialog([](DialogForm& form) { Field(form, ID_IMPORT_SCALE).text = "-1"; });
    RunCommand(shell, CMD_MERGE_OBJECT);  // the bad number, then no answer: cancelled
    // OK with -1 brings the message and shows the dialog again. No second answer is queued, so
    // that run counts as cancelled, which makes two runs in all.
    EXPECT_EQ(platform.dialogsRun.size(), 2u);
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{"The scale and the size must be positive numbers."});
    EXPECT_EQ(editor.object.vertexCount, 1u);
    // A rejected scale must not be remembered either.
    EXPECT_EQ(editor.settings.importScaleMilli, 1000);
}

TEST_F(ModelFileFlows, AModelsImageIsOfferedAndHandedToTheTextureFlow) {
    test::WriteGltf(folder / "car.gltf");
    test::WriteText(folder / "skin.png", "an image");
    // Just the first four bytes of a PNG signature: enough to embed as an image, too little to
    // decode.
    test::WriteGlb(folder / "car.glb", {0x89, 'P', 'N', 'G'});
    const struct {
        const char* model;
        bool use;
        const char* question;
    } cases[] = {
        {"car.gltf", false, "car.gltf has the image skin.png. Use it as the texture?"},
        {"car.gltf", true, "car.gltf has the image skin.png. Use it as the texture?"},
        {"car.glb", true, "car.glb has an embedded image. Use it as the texture?"},
    };
    for (const auto& [model, use, question] : cases) {
        // The cases share one platform, so earlier questions and messages have to go before this
        // case's are counted.
        platform.questions.clear();
        platform.messages.clear();
        Choose(folder / model);
        AnswerDialog();
        platform.answers.push_back(use);
        RunCommand(shell, CMD_OPEN_OBJECT);
        // The model opens whether or not its image is wanted. The count stays 3 from case to case,
        // so each opening replaces the object before it.
        EXPECT_EQ(editor.object.stats.faceCount, 3);
        ASSERT_EQ(platform.questions.size(), 1u);
        EXPECT_EQ(platform.questions[0].text, question);
        // Neither image decodes; that the image flow says so shows the path reached it.
        EXPECT_EQ(platform.MessageTexts(), use ? std::vector<std::string>{"Not a valid .PNG file."}
                                               : std::vector<std::string>{});
    }
}

// Answered Yes, the image becomes a palettised texture, unsaved and named
// beside the model: an embedded image's file is the importer's and is gone
// afterwards, so nothing may be named after it.
TEST_F(ModelFileFlows, AModelsImageBecomesAnUnsavedTextureBesideTheModel) {
    const std::vector<uint8_t> png = test::EncodeImage(test::KnownImage(6, 4), ImageFileKind::PNG);
    test::WriteBytes(folder / "skin.png", png);
    test::WriteGltf(folder / "car.gltf");
    test::WriteGlb(folder / "truck.glb", png);  // it keeps the texture name car.pcx
    test::WriteGlb(folder / "plain.glb", png);
    std::string plain = test::FileText(folder / "plain.glb");
    // Renames the key so that the model no longer gives a texture name; the texture is then named
    // after the model, as plain.pcx. Both strings have ten characters, which keeps the lengths
    // stored inside the GLB file valid.
    plain.replace(plain.find(R"("texture":)"), 10, R"("texturX":)");
    test::WriteText(folder / "plain.glb", plain);
    const struct {
        const char* model;
        std::string texture;
        // An image in a file of its own joins the recent files after the model. An embedded one
        // has no lasting file, so the model stands alone.
        std::vector<std::string> recent;
    } cases[] = {
        {"car.gltf", folder / "skin.pcx", {folder / "car.gltf", folder / "skin.png"}},
        {"truck.glb", folder / "car.pcx", {folder / "truck.glb"}},
        {"plain.glb", folder / "plain.pcx", {folder / "plain.glb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // A new editor for each case keeps recent files and unsaved changes from carrying over.
        test::FakeEditor fresh;
        fresh.platform.fileChoices.push_back(FileChoice{folder / c.model, 1});
        fresh.platform.dialogAnswers.push_back([](DialogForm&) { return true; });  // the import
        fresh.platform.answers.push_back(true);
        fresh.platform.dialogAnswers.push_back([](DialogForm&) { return true; });  // the palette
        RunCommand(fresh.shell, CMD_OPEN_OBJECT);
        const Editor& opened = *fresh.editor;
        EXPECT_TRUE(fresh.platform.messages.empty());
        EXPECT_EQ(fresh.platform.dialogsRun.size(), 2u);
        ASSERT_EQ(opened.texture.width, 6);
        EXPECT_EQ(opened.texture.height, 4);
        EXPECT_EQ(opened.texturePath, c.texture);
        EXPECT_EQ(opened.textureExt, "pcx");
        EXPECT_TRUE(HasUnsavedChanges(fresh.shell, TEXTURE_DOCUMENT));
        // The numbers are the size of the texture window, not of the 6 by 4 image; the star marks
        // the unsaved change.
        EXPECT_EQ(fresh.platform.titles[TEXTURE_WINDOW], c.texture + " (256X256) *");
        EXPECT_EQ(opened.settings.recentFiles, c.recent);
        // No file choice is queued for this: the texture already has a path, and saving writes
        // there and clears the unsaved state.
        RunCommand(fresh.shell, CMD_SAVE_TEXTURE);
        EXPECT_TRUE(fresh.platform.messages.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(c.texture));
        EXPECT_FALSE(HasUnsavedChanges(fresh.shell, TEXTURE_DOCUMENT));
    }
}

TEST_F(ModelFileFlows, ACrashingImporterLeavesTheEditorAndItsDocuments) {
    test::WriteDae(folder / "tri.dae");
    test::AddVertex(editor.object, 1, 2, 3);
    test::AddTriangle(editor.object, 0, 0, 0);
    editor.objectPath = "mine.geo";
    Choose(folder / "tri.dae");
    AnswerDialog();
    // Must be set before the command and removed straight after it, or later imports in this
    // process would meet the same fault.
    setenv("GVEDIT_IMPORT_TEST_FAULT", "crash", 1);
    RunCommand(shell, CMD_OPEN_OBJECT);
    unsetenv("GVEDIT_IMPORT_TEST_FAULT");
    EXPECT_EQ(platform.MessageTexts(),
              std::vector<std::string>{"The model importer crashed on tri.dae (signal 11); nothing was changed."});
    EXPECT_FALSE(editor.quitRequested);
    // One vertex, the triangle and the old path show that nothing of the half-done import reached
    // the open object.
    EXPECT_EQ(editor.object.vertexCount, 1u);
    EXPECT_EQ(editor.object.faces[0], FACE_TRIANGLE);
    EXPECT_EQ(editor.objectPath, "mine.geo");
}

TEST_F(ModelFileFlows, DroppedModelsOpenByTheirExtension) {
    test::WriteObj(folder / "box.obj", "box.mtl");
    // No file choice is queued, since the path comes with the drop; the import dialog still
    // appears and needs its answer.
    AnswerDialog();
    const std::string paths[] = {folder / "box.obj"};
    OpenFiles(shell, paths);
    EXPECT_EQ(editor.object.stats.faceCount, 3);
    EXPECT_EQ(editor.objectExt, "obj");
}

}  // namespace
}  // namespace gv
