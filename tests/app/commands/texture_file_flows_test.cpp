/*
 * Takes textures through New, Open, Save and Save As, with file dialogs and questions answered
 * from queues on a fake platform and real files in a temporary folder. Each test queues its
 * choices, runs the command, then looks at the texture, its path, the window title, the messages
 * and the bytes on disk. A second fake editor often reads a file back, so that a result cannot
 * come from state left in the first. Failed or cancelled commands must leave the texture and its
 * name as they were, and true-colour images arrive as unsaved palette textures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/open_files.h"
#include "app/fake_platform.h"
#include "app/session/main_loop.h"
#include "app/texture_scrolling.h"
#include "app/window_titles.h"
#include "formats/file_io.h"
#include "interchange/png_file_writer.h"
#include "model/message_texts.h"
#include "support/image_files.h"
#include "support/other_program.h"
#include "support/temp_folder.h"
#include "texture/texture_document.h"

namespace gv {
namespace {

class TextureFileFlows : public ::testing::Test {
protected:
    // Queues the answer to the next file dialog. The filter index counts from 1, so 3 stands for
    // the request's filters[2], the PNG entry. A dialog that finds the queue empty is cancelled.
    void Choose(const std::string& path, int filterIndex = 1) {
        platform.fileChoices.push_back(FileChoice{path, filterIndex});
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.first);
        return texts;
    }
    std::string Title() { return platform.titles[TEXTURE_WINDOW]; }

    test::TempFolder dir;
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(TextureFileFlows, NewTextureIsCalledNewPcx) {
    // A texel and the view are disturbed first, so that the zeros expected below show a real reset
    // and not the state the editor started with.
    editor.texture.texels[3] = 9;
    editor.textureView.viewLeft = 5;
    RunCommand(shell, CMD_NEW_TEXTURE);
    EXPECT_EQ(editor.texture.width, 256);
    EXPECT_EQ(editor.texture.height, 256);
    EXPECT_EQ(editor.texture.texels[3], 0);
    EXPECT_EQ(editor.textureView.viewLeft, 0);
    EXPECT_EQ(editor.textureView.viewRight, 256 * FIXED_ONE);
    EXPECT_EQ(editor.texturePath, "new.pcx");
    EXPECT_EQ(Title(), "new.pcx (256X256)");
}

TEST_F(TextureFileFlows, SavedTexturesOpenByContentAndAcxIsReadOnly) {
    editor.texture.texels[5] = 77;
    const std::string bmx = dir / "Tex.BMX", pcx = dir / "tex.pcx";
    // The name ends in capitals, yet the recorded extension is expected as "bmx": it is folded to
    // lower case before use.
    Choose(bmx, 2);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    const FileDialogRequest& request = platform.fileRequests[0];
    EXPECT_EQ(request.title, "Save Texture As");
    EXPECT_EQ(request.flags, SAVE_FLAGS);
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[0].patterns, "*.pcx;*.acx");
    EXPECT_EQ(request.filters[2].label, "PNG Files (*.png)");
    EXPECT_EQ(request.defaultExtension, "pcx");
    EXPECT_EQ(editor.textureExt, "bmx");
    EXPECT_EQ(editor.settings.textureDir, dir.path.string() + "/");
    EXPECT_EQ(Title(), bmx + " (256X256)");
    Choose(pcx);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    EXPECT_EQ(platform.fileRequests[1].filterIndex, 2);  // as the user left it
    // A byte-for-byte copy under another extension: the .acx file holds plain PCX data, and it
    // must open all the same.
    std::filesystem::copy_file(pcx, dir / "copy.acx");

    for (const std::string& path : {bmx, pcx, dir / "copy.acx"}) {
        SCOPED_TRACE(path);
        test::FakeEditor other;
        // Filter 1 is given for all three files, the BMX included, so the filter picked in the
        // dialog cannot be what decides the reader.
        other.platform.fileChoices.push_back(FileChoice{path, 1});
        RunCommand(other.shell, CMD_OPEN_TEXTURE);
        EXPECT_EQ(other.platform.fileRequests[0].title, "Open Texture");
        EXPECT_EQ(other.platform.fileRequests[0].flags, OPEN_FLAGS);
        EXPECT_EQ(other.editor->texture.texels[5], 77);
        EXPECT_EQ(other.platform.titles[TEXTURE_WINDOW], path + " (256X256)");
        EXPECT_TRUE(other.platform.messages.empty());
    }
    const std::vector<uint8_t> bytes = ReadWholeFile(bmx, 1 << 20).bytes;
    // The length is capped at the file's own size, so a file that came out too short fails the
    // comparison instead of reading past its end.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + std::min<size_t>(3, bytes.size())), "BMX");

    Choose(dir / "out.acx");
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    EXPECT_EQ(Shown(), std::vector<std::string>{text::UNSUPPORTED_FILE_TYPE});
    EXPECT_FALSE(std::filesystem::exists(dir / "out.acx"));
    // The refused save must not leave a half-made switch to the new name: path, extension and
    // title still belong to the PCX saved before.
    EXPECT_EQ(editor.texturePath, pcx);
    EXPECT_EQ(editor.textureExt, "pcx");
    EXPECT_EQ(Title(), pcx + " (256X256)");
}

// The 8-bit PNG holds the whole texture, so writing one is a save.
TEST_F(TextureFileFlows, SaveAsPngWritesTheTextureAsAnEightBitPng) {
    editor.texture.texels[1] = 28;  // (0, 224, 0) in the default palette
    RecordChange(shell, "Paint");
    const std::string png = dir / "Paint.PNG";
    Choose(png, 3);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    EXPECT_TRUE(platform.messages.empty());
    // Comparing whole files with the encoder's output shows that the palette indexes themselves
    // are written, not just colours that look the same.
    EXPECT_EQ(ReadWholeFile(png, 1 << 20).bytes, EncodePalettedPng(editor.texture));
    EXPECT_EQ(editor.texturePath, png);
    EXPECT_EQ(Title(), png + " (256X256)");
    // The second write goes through Save Texture, which picks its format from the name that Save
    // As recorded, so it has to produce a PNG again.
    editor.texture.texels[2] = 5;
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_TEXTURE);
    EXPECT_EQ(ReadWholeFile(png, 1 << 20).bytes, EncodePalettedPng(editor.texture));
}

TEST_F(TextureFileFlows, WhatCannotBeOpenedLeavesTheTextureAndItsName) {
    const std::string good = dir / "good.pcx";
    Choose(good);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    // This edit is not saved, so its survival shows that a failed open did not reload or clear the
    // texture. It also accounts for the star expected in the title.
    editor.texture.texels[0] = 12;
    std::ofstream(dir / "bad.pcx") << "not a picture";
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"bad.pcx", text::NOT_VALID_PCX},
        {"missing.bmx", text::CANNOT_OPEN_FILE},
        {"notes.txt", text::UNSUPPORTED_FILE_TYPE},
        {"bad.png", text::NOT_VALID_PNG},
        {"missing.tga", text::CANNOT_OPEN_FILE},
    };
    std::ofstream(dir / "bad.png") << "not a picture";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform.messages.clear();
        Choose(dir / c.file);
        RunCommand(shell, CMD_OPEN_TEXTURE);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(editor.texture.texels[0], 12);
        EXPECT_EQ(editor.texturePath, good);
        EXPECT_EQ(Title(), good + " (256X256) *");  // the changed texel is not saved
    }
    platform.messages.clear();
    // The loop used up each queued choice, so both dialogs are cancelled here. A cancel shows no
    // message, unlike a failure.
    RunCommand(shell, CMD_OPEN_TEXTURE);  // cancelled
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    EXPECT_EQ(editor.texturePath, good);
    EXPECT_TRUE(platform.messages.empty());
}

// The dialog's answer: the radio and box of the given ids set, then OK or
// Cancel; the preview it showed is kept for a look.
test::FakePlatform::DialogAnswer AnswerImageDialog(bool keep, bool dither, bool ok, DialogForm* shown = nullptr) {
    return [=](DialogForm& form) {
        for (DialogField& field : form.fields) {
            // The two radio fields are set as opposites by hand, because the test writes the
            // fields directly and no real dialog is there to clear the other one.
            if (field.label == "Keep the current palette") field.checked = keep;
            if (field.label == "A new palette") field.checked = !keep;
            if (field.label == "Dithering (Floyd-Steinberg)") field.checked = dither;
        }
        // The event tells the dialog that a field has changed, as a click would. It must come
        // after the fields are set and before the form is copied, so that the copy has the preview
        // for these choices.
        form.onEvent(form, {form.fields[1].id});
        if (shown) *shown = form;
        return ok;
    };
}

TEST_F(TextureFileFlows, AnImageBecomesAnUnsavedTextureOfItsOwnSize) {
    const TrueColourImage image = test::KnownImage(6, 4);
    for (ImageFileKind kind : {ImageFileKind::PNG, ImageFileKind::BMP, ImageFileKind::TGA})
        test::WriteBytes(dir / ("photo" + std::to_string(int(kind)) + ".img"), test::EncodeImage(image, kind));
    // The names rely on the numbers of the enumeration being 0, 2 and 3; rename throws if one of
    // the files is not there. The BMP is put under .jpg to show that its content decides. TGA has
    // no signature at its start, so that file keeps its own extension.
    std::filesystem::rename(dir / "photo0.img", dir / "photo.png");  // PNG and BMP are told by content
    std::filesystem::rename(dir / "photo2.img", dir / "photo.tga");
    std::filesystem::rename(dir / "photo3.img", dir / "photo.jpg");
    for (const char* name : {"photo.png", "photo.tga", "photo.jpg"}) {
        SCOPED_TRACE(name);
        test::FakeEditor fresh;
        fresh.platform.fileChoices.push_back(FileChoice{dir / name, 4});
        DialogForm shown;
        fresh.platform.dialogAnswers.push_back(AnswerImageDialog(false, false, true, &shown));
        RunCommand(fresh.shell, CMD_OPEN_TEXTURE);
        EXPECT_TRUE(fresh.platform.messages.empty());
        const TextureImage& texture = fresh.editor->texture;
        ASSERT_EQ(texture.width, 6);
        ASSERT_EQ(texture.height, 4);
        for (size_t i = 0; i < texture.texels.size(); ++i)  // few colours: each kept exactly
            for (int k = 0; k < 3; ++k) ASSERT_EQ(texture.palette[3 * texture.texels[i] + k], image.rgba[4 * i + k]);
        // Cutting three characters works because each of the names ends in a three-letter
        // extension: photo.png becomes photo.pcx.
        const std::string pcx = (dir / name).substr(0, (dir / name).size() - 3) + "pcx";
        EXPECT_EQ(fresh.editor->texturePath, pcx);
        // The numbers in the title are not the size of the texture: 256X256 is expected here over
        // a texture of 6 by 4.
        EXPECT_EQ(fresh.platform.titles[TEXTURE_WINDOW], pcx + " (256X256) *");
        EXPECT_TRUE(HasUnsavedChanges(fresh.shell, TEXTURE_DOCUMENT));
        EXPECT_EQ(fresh.editor->textureView.viewRight, 6 * FIXED_ONE);
        const DialogField& preview = *std::find_if(shown.fields.begin(), shown.fields.end(),
                                                   [](const DialogField& f) { return f.kind == FieldKind::PICTURE; });
        EXPECT_EQ(preview.pictureWidth * preview.pictureHeight, 24);
        EXPECT_EQ(preview.picture.size(), 24u);
        // Pixel 7 starts at byte 4 * 7 = 28 of the image. The preview packs red into bits 16 to
        // 23, green into 8 to 15 and blue into the lowest byte, the reverse of the colour
        // chooser's order.
        EXPECT_EQ(preview.picture[7], uint32_t(image.rgba[28]) << 16 | uint32_t(image.rgba[29]) << 8 | image.rgba[30]);
    }
    // Each pass of the loop used an editor of its own, so the fixture's platform has seen no
    // dialog and the request below is its first.
    EXPECT_EQ(platform.fileRequests.size(), 0u);
    Choose(dir / "photo.png");
    RunCommand(shell, CMD_OPEN_TEXTURE);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].filters.back().patterns, "*.png;*.jpg;*.jpeg;*.tga;*.bmp");
}

TEST_F(TextureFileFlows, AnImageTakesTheCurrentPaletteOrNothingChanges) {
    const TrueColourImage image = test::KnownImage(6, 4);
    test::WriteBytes(dir / "photo.png", test::EncodeImage(image, ImageFileKind::PNG));
    const std::array<uint8_t, 768> palette = editor.texture.palette;
    const std::string name = editor.texturePath;
    editor.texture.texels[0] = 9;
    RecordChange(shell, "Paint");

    Choose(dir / "photo.png");
    platform.dialogAnswers.push_back(AnswerImageDialog(true, false, false));  // cancelled
    // The painted texel is an unsaved change, so opening asks about it before the file is chosen.
    // Discarding does not throw the texture away yet: the cancelled image dialog still leaves it
    // whole, and that is why the second open needs another answer.
    platform.saveAnswers.push_back(SaveAnswer::Discard);
    RunCommand(shell, CMD_OPEN_TEXTURE);
    EXPECT_EQ(editor.texture.width, 256);
    EXPECT_EQ(editor.texture.texels[0], 9);
    EXPECT_EQ(editor.texturePath, name);

    Choose(dir / "photo.png");
    platform.dialogAnswers.push_back(AnswerImageDialog(true, false, true));
    platform.saveAnswers.push_back(SaveAnswer::Discard);
    RunCommand(shell, CMD_OPEN_TEXTURE);
    EXPECT_EQ(editor.texture.width, 6);
    EXPECT_EQ(editor.texture.palette, palette);
    // (0, 0, 200) is nearest to the cube's (0, 0, 192), entry 3.
    EXPECT_EQ(editor.texture.texels[0], 3);
}

TEST_F(TextureFileFlows, TextureChangedByAnotherProgramIsOverwrittenOnlyAfterAYes) {
    const std::string path = dir / "paint.pcx";
    editor.texture.texels[0] = 1;
    Choose(path);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    for (test::OtherProgram change : test::EVERY_OTHER_PROGRAM) {
        SCOPED_TRACE(int(change));
        test::ChangeAsAnotherProgram(path, change);
        const std::string theirs = test::FileText(path);
        // The texel goes up by one for each kind of change, so every round has something new to
        // save.
        editor.texture.texels[0] += 1;
        RecordChange(shell, "Paint");
        for (int command : {CMD_SAVE_TEXTURE, CMD_SAVE_TEXTURE_AS}) {
            platform.questions.clear();
            if (command == CMD_SAVE_TEXTURE_AS) Choose(path);
            // A "No" settles nothing for later: the file on disk stays as the other program left
            // it, the title stays starred, and the next command in the loop has to ask once more.
            platform.answers = {false};
            RunCommand(shell, command, TEXTURE_WINDOW);
            ASSERT_EQ(platform.questions.size(), 1u);
            EXPECT_EQ(platform.questions[0].text, "paint.pcx was changed by another program. Overwrite it?");
            EXPECT_EQ(platform.questions[0].window, TEXTURE_WINDOW);
            EXPECT_EQ(test::FileText(path), theirs);
            EXPECT_EQ(Title(), path + " (256X256) *");
        }
        platform.answers = {true};
        RunCommand(shell, CMD_SAVE_TEXTURE);
        EXPECT_NE(test::FileText(path), theirs);
        EXPECT_EQ(Title(), path + " (256X256)");
        platform.questions.clear();
        // After the accepted overwrite the file as just written is the known one, so saving again
        // raises no question.
        RunCommand(shell, CMD_SAVE_TEXTURE);
        EXPECT_TRUE(platform.questions.empty());
    }
    // Declined under another name, Save As keeps the texture's own.
    const std::string copy = dir / "copy.pcx";
    Choose(copy);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    test::ChangeAsAnotherProgram(path, test::OtherProgram::APPENDS);
    Choose(path);
    platform.answers = {false};
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    // The questions were cleared before the last plain save, and saving under the new name asked
    // nothing, so this one belongs to the changed file. Its answer leaves the texture named after
    // the copy.
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(editor.texturePath, copy);
    EXPECT_EQ(Title(), copy + " (256X256)");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TextureFileFlows, TextureOpenedIsWatchedForChangesToo) {
    const std::string path = dir / "paint.bmx";
    Choose(path, 2);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    test::FakeEditor other;
    other.platform.fileChoices.push_back(FileChoice{path, 2});
    RunCommand(other.shell, CMD_OPEN_TEXTURE);
    test::ChangeAsAnotherProgram(path, test::OtherProgram::REPLACES_WITH_A_COPY);
    // The second editor has not touched its texture. The question comes from the state of the file
    // alone, compared with how it was when that editor opened it.
    RunCommand(other.shell, CMD_SAVE_TEXTURE);
    ASSERT_EQ(other.platform.questions.size(), 1u);
    EXPECT_EQ(other.platform.questions[0].text, "paint.bmx was changed by another program. Overwrite it?");
}

// Without a texture dialog no extension is recorded, so a texture named on
// the command line is not saved over; once a dialog has named a file, Save
// Texture writes it in the format of its name.
TEST(SaveTexture, WritesOnlyAFileADialogNamed) {
    test::TempFolder dir;
    const std::string start = dir / "start.pcx";
    std::filesystem::copy_file(test::SamplePath("truck.pcx"), start);
    const FileContents before = ReadWholeFile(start, 1 << 20);
    // The platform and the editor are declared before the shell that refers to them, so they are
    // destroyed after it.
    test::FakePlatform platform;
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    StartEditor(shell, StartupFiles{"", start, ""});
    ASSERT_EQ(editor->texturePath, start);
    // Flipping one bit always gives a different texel, whatever the sample file has there, so a
    // save that did go through would show in the file's bytes.
    editor->texture.texels[0] ^= 1;

    RunCommand(shell, CMD_SAVE_TEXTURE);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, text::UNSUPPORTED_FILE_TYPE);
    EXPECT_EQ(ReadWholeFile(start, 1 << 20).bytes, before.bytes);
    EXPECT_TRUE(platform.questions.empty());

    platform.fileChoices.push_back(FileChoice{start, 1});
    // Opening the same file through the dialog is what records its extension. It also reloads the
    // texels, so the bit has to be flipped again before the save.
    RunCommand(shell, CMD_OPEN_TEXTURE);
    editor->texture.texels[0] ^= 1;
    RunCommand(shell, CMD_SAVE_TEXTURE);
    EXPECT_EQ(platform.messages.size(), 1u);
    test::FakeEditor other;
    other.platform.fileChoices.push_back(FileChoice{start, 1});
    RunCommand(other.shell, CMD_OPEN_TEXTURE);
    EXPECT_EQ(other.editor->texture.texels, editor->texture.texels);
    EXPECT_NE(ReadWholeFile(start, 1 << 20).bytes, before.bytes);
}

// A texture of another size is shown whole, and the scroll bars follow it.
TEST_F(TextureFileFlows, OpeningATextureOfAnotherSizeShowsItWholeWithItsBars) {
    TextureImage small;
    TextureView view;
    ASSERT_TRUE(NewTexture(small, view, 64, 32));
    const std::string path = dir / "small.pcx";
    ASSERT_TRUE(SaveTexture(TextureKind::PCX, path, small, shell.messages));
    const std::string bmx = dir / "small.bmx";
    ASSERT_TRUE(SaveTexture(TextureKind::BMX, bmx, small, shell.messages));
    // The tests write the view directly, so UpdateScrollBars must be called for the bars to
    // follow. Half of a 256 by 256 texture is in view, which gives bars that differ from the
    // default state.
    editor.textureView = {0, 0, 128 * FIXED_ONE, 128 * FIXED_ONE};  // zoomed into the big one
    UpdateScrollBars(shell);
    ASSERT_NE(platform.scrollBars, ScrollBarState{});
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"Open Texture", [&] { Choose(path); RunCommand(shell, CMD_OPEN_TEXTURE); }},
        {"a drop", [&] { OpenFiles(shell, std::vector{path}); }},
        {"a drop of a BMX", [&] { OpenFiles(shell, std::vector{bmx}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way of opening has to start with a stale view, or it would pass on what the case
        // before it left behind.
        editor.textureView = {0, 0, 128 * FIXED_ONE, 128 * FIXED_ONE};
        UpdateScrollBars(shell);
        c.open();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(editor.texture.width, 64);
        EXPECT_EQ(editor.textureView.viewRight, 64 * FIXED_ONE);
        EXPECT_EQ(editor.textureView.viewBottom, 32 * FIXED_ONE);
        EXPECT_EQ(platform.scrollBars, ScrollBarState{});
    }
    // New Texture brings back a 256 x 256 texture.
    editor.textureView = {0, 0, 16 * FIXED_ONE, 16 * FIXED_ONE};
    UpdateScrollBars(shell);
    RunCommand(shell, CMD_NEW_TEXTURE);
    EXPECT_EQ(platform.scrollBars, ScrollBarState{});
}

// After New Texture the file is "new.pcx", and Save Texture writes it as
// PCX whatever the texture was read as.
TEST_F(TextureFileFlows, SaveAfterNewTextureWritesNewPcxAsPcx) {
    const std::string bmx = dir / "paint.bmx";
    Choose(bmx, 2);
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    ASSERT_EQ(editor.textureExt, "bmx");
    RunCommand(shell, CMD_NEW_TEXTURE);
    const std::filesystem::path before = std::filesystem::current_path();
    // The name new.pcx has no folder and so lands in the working directory. That is moved to the
    // temporary folder for the save alone and put back before the assertions, where a failure
    // would leave the test early.
    std::filesystem::current_path(dir.path);
    RunCommand(shell, CMD_SAVE_TEXTURE);
    std::filesystem::current_path(before);
    const std::vector<uint8_t> head = ReadFileStart(dir / "new.pcx", 3);
    ASSERT_FALSE(head.empty());
    EXPECT_EQ(head[0], 0x0A);  // a PCX header, not "BMX"
    EXPECT_FALSE(HasUnsavedChanges(shell, TEXTURE_DOCUMENT));
}

}  // namespace
}  // namespace gv
