/*
 * Checks opening files by path, without a file dialog, and the list of recent files that the
 * openings and saves feed. OpenFiles takes a list of paths, sorts them by kind into object,
 * texture and vehicle, and loads them into the one shared editor. Tests compare the editor's
 * fields, the titles, the menu texts and the messages recorded by the fake platform. Answers to
 * the palette dialog and to the questions about unsaved work have to be queued before the call
 * that needs them.
 */
#include "app/commands/open_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "model/message_texts.h"
#include "support/image_files.h"
#include "support/object_fixtures.h"
#include "support/other_program.h"
#include "support/pipe_files.h"
#include "support/temp_folder.h"
#include "texture/texture_image.h"

namespace gv {
namespace {

// Gives each test an editor on a fake platform and a temporary folder. Tests that change or delete
// a file work on a copy, so the shared samples stay as they are.
class OpenFilesTest : public ::testing::Test {
protected:
    std::vector<std::string> Shown() const { return platform.MessageTexts(); }
    // A sample copied under another name into the test's folder.
    std::string Copy(const std::string& sample, const std::string& name) {
        const std::string path = dir / name;
        // copy_file throws when the target exists, so a name can be used once per test.
        std::filesystem::copy_file(test::SamplePath(sample), path);
        return path;
    }

    test::TempFolder dir;
    // Declared before the references below, which bind to its parts as the members are initialised
    // in order.
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(OpenFilesTest, OneFileOpensAsItsKind) {
    const std::string object = test::SamplePath("truck.obx");
    OpenFiles(shell, std::vector{object});
    EXPECT_TRUE(Shown().empty());
    // 58 is the vertex count of the sample truck.obx; the tests below use it to tell that this
    // file, and no other, is loaded.
    EXPECT_EQ(editor.object.vertexCount, 58u);
    EXPECT_EQ(editor.objectPath, object);
    EXPECT_EQ(editor.objectExt, "obx");
    EXPECT_EQ(platform.titles[MAIN_WINDOW], "Gorvan Car Editor v2.2.2 - " + object);
    EXPECT_TRUE(editor.redrawPending);
}

TEST_F(OpenFilesTest, SeveralFilesOpenOneOfEachKind) {
    const std::string texture = test::SamplePath("truck.pcx");
    const std::string vehicle = test::SamplePath("truck.vhx");
    // An object whose name says nothing is known by its first bytes.
    const std::string object = Copy("truck.obx", "body.dat");
    // The vehicle comes first and the texture last, so the result cannot depend on the files
    // arriving in a fixed order.
    OpenFiles(shell, std::vector{vehicle, object, texture});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(editor.object.vertexCount, 58u);
    // The format found in the content is stored, not the "dat" of the name.
    EXPECT_EQ(editor.objectExt, "obx");
    EXPECT_EQ(editor.texturePath, texture);
    EXPECT_EQ(editor.textureExt, "pcx");
    EXPECT_GT(editor.texture.width, 0);
    EXPECT_EQ(platform.titles[TEXTURE_WINDOW], texture + " (256X256)");
    EXPECT_GT(editor.vehicle.atomCount, 0);
}

// A later save asks before it replaces one of them that another program changed.
TEST_F(OpenFilesTest, FilesOpenedAreWatchedWithTheVehiclesSideFiles) {
    // Copies, because the loop below alters every one of them. The side files share the vehicle's
    // base name and folder.
    const std::vector<std::string> files = {Copy("truck.obx", "truck.obx"), Copy("truck.pcx", "truck.pcx"),
                                            Copy("truck.vhx", "truck.vhx"), Copy("truck.crk", "truck.crk"),
                                            Copy("truck.atf", "truck.atf")};
    // The .crk and .atf files are not passed in; that they are watched afterwards comes from
    // opening the vehicle.
    OpenFiles(shell, std::vector{files[0], files[1], files[2]});
    ASSERT_TRUE(Shown().empty());
    for (const std::string& file : files) {
        // Checked before the change as well: a file the editor had no proper record of might
        // otherwise pass by counting as changed from the start.
        EXPECT_FALSE(shell.seenFiles.ChangedSinceSeen(file)) << file;
        test::ChangeAsAnotherProgram(file, test::OtherProgram::APPENDS);
        EXPECT_TRUE(shell.seenFiles.ChangedSinceSeen(file)) << file;
    }
}

TEST_F(OpenFilesTest, UnknownOrBrokenFilesChangeNothing) {
    // Gives the failing cases a document to lose: its path and its 58 vertices must outlast all of
    // them.
    OpenFiles(shell, std::vector{test::SamplePath("truck.obx")});
    const std::string path = editor.objectPath;
    std::ofstream(dir / "notes.txt") << "not an object";
    // The three broken files hold the start of their format and nothing more, so they are
    // recognised by kind and then fail in the reader with the message of that format.
    std::ofstream(dir / "broken.obx") << "OBX";
    std::ofstream(dir / "broken.pcx") << "\x0a";
    std::ofstream(dir / "broken.png") << "\x89PNG";
    // One pipe for each kind of document, since object, texture and vehicle are read by different
    // code and each has to refuse it.
    for (const char* pipe : {"pipe.geo", "pipe.pcx", "pipe.vhx"}) test::MakePipe(dir / pipe);
    const struct {
        std::string file;
        std::vector<std::string> messages;
    } cases[] = {
        {"notes.txt", {text::UNSUPPORTED_FILE_TYPE}},
        {"broken.obx", {text::NOT_VALID_OBX}},
        {"broken.pcx", {text::NOT_VALID_PCX}},
        {"broken.png", {text::NOT_VALID_PNG}},
        // A pipe is refused without waiting for a writer, which would freeze the windows.
        {"pipe.geo", {text::NOT_REGULAR_FILE}},
        {"pipe.pcx", {text::NOT_REGULAR_FILE}},
        {"pipe.vhx", {text::NOT_REGULAR_FILE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform.messages.clear();
        test::WithoutWaitingOn(dir / c.file, [&] { OpenFiles(shell, std::vector{dir / c.file}); });
        EXPECT_EQ(Shown(), c.messages);
        EXPECT_EQ(editor.object.vertexCount, 58u);
        EXPECT_EQ(editor.objectPath, path);
        // Still empty, as no texture has been opened in this test up to here; a broken image must
        // not leave its name behind.
        EXPECT_EQ(editor.texturePath, "");
    }
    // The known file of a mixed drop still opens.
    platform.messages.clear();
    OpenFiles(shell, std::vector{dir / "notes.txt", test::SamplePath("truck.pcx")});
    // Exactly one message: the text file is reported, and the texture next to it loads without a
    // word.
    EXPECT_EQ(Shown(), std::vector<std::string>{text::UNSUPPORTED_FILE_TYPE});
    EXPECT_EQ(editor.texturePath, test::SamplePath("truck.pcx"));
}

// An image goes through the palette dialog as Open Texture takes it: an
// unsaved texture named after it with .pcx; a cancelled dialog keeps the texture.
TEST_F(OpenFilesTest, AnImageBecomesAnUnsavedTextureThroughThePaletteDialog) {
    // 6 by 4 differs from the size of a new texture, so the width alone tells below whether the
    // image was taken.
    const TrueColourImage image = test::KnownImage(6, 4);
    test::WriteBytes(dir / "photo.png", test::EncodeImage(image, ImageFileKind::PNG));
    test::WriteBytes(dir / "shot.jpeg", test::EncodeImage(image, ImageFileKind::JPEG));
    // The third case offers the first image again but cancels the dialog, so no texture name is
    // expected.
    const struct {
        std::string file, texture;
        bool ok;
    } cases[] = {
        {dir / "photo.png", dir / "photo.pcx", true},
        {dir / "shot.jpeg", dir / "shot.pcx", true},
        {dir / "photo.png", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::FakeEditor fresh;
        // The callback stands for the user: true accepts the dialog, false cancels it. It refers
        // to c, which is fine because the dialog runs within the same turn of the loop.
        fresh.platform.dialogAnswers.push_back([&](DialogForm&) { return c.ok; });
        OpenFiles(fresh.shell, std::vector{c.file});
        ASSERT_EQ(fresh.platform.dialogsRun.size(), 1u);
        EXPECT_TRUE(fresh.platform.messages.empty());
        const Editor& opened = *fresh.editor;
        EXPECT_EQ(opened.texturePath, c.texture);
        // 6 is the width of the image, 256 that of the texture a new editor starts with, which a
        // cancelled dialog has to leave alone.
        EXPECT_EQ(opened.texture.width, c.ok ? 6 : 256);
        EXPECT_EQ(HasUnsavedChanges(fresh.shell, TEXTURE_DOCUMENT), c.ok);
        // The list gets the image that was opened and not the .pcx name, which has no file behind
        // it until the texture is saved.
        EXPECT_EQ(opened.settings.recentFiles, c.ok ? std::vector{c.file} : std::vector<std::string>{});
        if (c.ok) {
            EXPECT_EQ(fresh.platform.titles[TEXTURE_WINDOW], c.texture + " (256X256) *");
        }
    }
}

// Recent returns a reference to the live list, so each check sees the state after the last
// command.
class RecentFilesTest : public OpenFilesTest {
protected:
    const std::vector<std::string>& Recent() const { return editor.settings.recentFiles; }
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstOnce) {
    // An empty list still shows a text in its first slot, and the second stays blank. The slots
    // have consecutive command ids, so slot n is CMD_RECENT_FILE_1 + n - 1.
    EXPECT_EQ(platform.itemTexts[CMD_RECENT_FILE_1], "(none)");
    EXPECT_EQ(platform.itemTexts[CMD_RECENT_FILE_1 + 1], "");

    // The ampersand is there on purpose: in a menu text it marks the shortcut key, so the one in
    // the name has to be doubled to be shown, as the check of the second slot expects.
    const std::string object = Copy("truck.obx", "a&b.obx");
    platform.fileChoices.push_back(FileChoice{object, 1});
    RunCommand(shell, CMD_OPEN_OBJECT);
    OpenFiles(shell, std::vector{test::SamplePath("truck.pcx")});
    EXPECT_EQ(Recent(), (std::vector<std::string>{test::SamplePath("truck.pcx"), object}));
    EXPECT_EQ(platform.itemTexts[CMD_RECENT_FILE_1 + 1], "&2 " + dir / "a&&b.obx");

    // Saving the object puts it back in front, not twice.
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_EQ(Recent(), (std::vector<std::string>{object, test::SamplePath("truck.pcx")}));

    const std::string saved = dir / "copy.geo";
    platform.fileChoices.push_back(FileChoice{saved, 1});
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    EXPECT_EQ(Recent().front(), saved);
    // copy.geo, the object and the texture. Saving under a new name adds an entry and leaves that
    // of the old file in place.
    EXPECT_EQ(Recent().size(), 3u);
}

// A texture saved as PNG is in the list and opens again from it as an image.
TEST_F(RecentFilesTest, ATextureSavedAsPngOpensAgainFromTheList) {
    // Looks up the colour of a texel: its value is a palette index, and each entry takes three
    // bytes. The result is a copy, so it survives the new texture made below.
    const auto colour = [&](int texel) {
        const uint8_t* rgb = &editor.texture.palette[3 * size_t(editor.texture.texels[size_t(texel)])];
        return std::array{rgb[0], rgb[1], rgb[2]};
    };
    // Bytes 21 to 23 are entry 7, as 3 * 7 = 21. Texel 1 is then set to 7, which gives it a colour
    // known to the test.
    editor.texture.palette[21] = 10, editor.texture.palette[22] = 200, editor.texture.palette[23] = 30;
    editor.texture.texels[1] = 7;
    // Colours are kept, not indexes, so the comparison holds even if the image comes back with its
    // palette in another order.
    const auto first = colour(0), second = colour(1);
    platform.fileChoices.push_back(FileChoice{dir / "paint.png", 3});
    RunCommand(shell, CMD_SAVE_TEXTURE_AS);
    ASSERT_EQ(Recent(), std::vector<std::string>{dir / "paint.png"});
    // Wipes the texture and makes it 16 wide, so the 256 and the two colours found later must come
    // from the PNG.
    NewTexture(editor.texture, editor.textureView, 16, 16);
    platform.dialogAnswers.push_back([](DialogForm&) { return true; });
    RunCommand(shell, CMD_RECENT_FILE_1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(editor.texturePath, dir / "paint.pcx");
    ASSERT_EQ(editor.texture.width, 256);
    EXPECT_EQ(colour(0), first);
    EXPECT_EQ(colour(1), second);
}

TEST_F(RecentFilesTest, KeepsTheLastEightByFullPath) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after the loop,
    // ahead of the checks: an ASSERT that fails leaves the test at once and would skip it.
    std::filesystem::current_path(dir.path);  // names relative to the folder are kept in full
    for (int i = 0; i < 10; ++i) {
        const std::string name = "t" + std::to_string(i) + ".pcx";
        Copy("truck.pcx", name);
        OpenFiles(shell, std::vector{name});
    }
    std::filesystem::current_path(before);
    ASSERT_EQ(Recent().size(), RECENT_FILE_COUNT);
    // Ten files, t0 to t9, go into eight places. The newest is in front, and t0 and t1 have
    // dropped out, which leaves t2 last.
    EXPECT_EQ(Recent().front(), dir / "t9.pcx");
    EXPECT_EQ(Recent().back(), dir / "t2.pcx");
    EXPECT_EQ(platform.itemTexts[CMD_RECENT_FILE_1 + 7], "&8 " + dir / "t2.pcx");
}

TEST_F(RecentFilesTest, PickingOneOpensItAndAMissingOneLeavesTheList) {
    const std::string texture = Copy("truck.pcx", "paint.pcx");
    const std::string object = Copy("truck.obx", "body.obx");
    OpenFiles(shell, std::vector{object});
    OpenFiles(shell, std::vector{texture});
    // Empties the object, so that the 58 vertices checked next can come only from picking it in
    // the list.
    resetObject(editor.object);

    // The texture was opened last and holds slot 1, so the object is in slot 2. Picking it swaps
    // the two.
    RunCommand(shell, CMD_RECENT_FILE_1 + 1);
    EXPECT_EQ(editor.object.vertexCount, 58u);
    EXPECT_EQ(Recent(), (std::vector<std::string>{object, texture}));

    std::filesystem::remove(texture);
    const uint32_t vertices = editor.object.vertexCount;
    // Slot 2 is now the deleted texture. The failed opening gives one message and removes the
    // entry, and the slot's text goes blank again.
    RunCommand(shell, CMD_RECENT_FILE_1 + 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Recent(), std::vector<std::string>{object});
    EXPECT_EQ(platform.itemTexts[CMD_RECENT_FILE_1 + 1], "");
    EXPECT_EQ(editor.object.vertexCount, vertices);
    RunCommand(shell, CMD_RECENT_FILE_1 + 5);  // an empty slot does nothing
    EXPECT_EQ(Shown().size(), 1u);
}

// A drop replaces unsaved work only after its question, one per kind, and
// the vehicle opened names its file for the next one.
TEST_F(OpenFilesTest, ADropAsksBeforeEachUnsavedDocumentIsReplaced) {
    const std::vector<std::string> samples = {test::SamplePath("truck.obx"), test::SamplePath("truck.pcx"),
                                              test::SamplePath("truck.vhx")};
    // One edit in each document, recorded together by a single RecordChange, so that all three
    // have something to lose.
    test::AddVertex(editor.object, 0, 0, 0);
    editor.texture.texels[0] = 5;
    editor.vehicle.atomCount = 1;
    RecordChange(shell, "Edit");
    platform.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::Cancel, SaveAnswer::Cancel};
    OpenFiles(shell, samples);
    // Three questions although the first was answered with Cancel: it holds back just the document
    // asked about, and the others still get theirs.
    EXPECT_EQ(platform.saveQuestions.size(), 3u);
    EXPECT_EQ(editor.object.vertexCount, 1u);
    EXPECT_EQ(editor.texture.texels[0], 5);
    EXPECT_EQ(editor.vehicle.atomCount, 1);
    EXPECT_TRUE(editor.texturePath.empty() && editor.vehiclePath.empty());

    platform.saveAnswers = {SaveAnswer::Discard, SaveAnswer::Discard, SaveAnswer::Discard};
    OpenFiles(shell, samples);
    EXPECT_EQ(editor.object.vertexCount, 58u);
    EXPECT_EQ(editor.vehiclePath, samples[2]);
    // Files that were just opened count as saved, even though they replaced edits that were thrown
    // away.
    for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT})
        EXPECT_FALSE(HasUnsavedChanges(shell, document));
    // Any difference from the opened vehicle will do as an edit; setting the count to 0 makes one
    // without building an atom.
    editor.vehicle.atomCount = 0;
    RecordChange(shell, "Edit");
    platform.saveAnswers = {SaveAnswer::Cancel};
    // Drops the six questions of the two openings above, so that the next one is at index 0.
    platform.saveQuestions.clear();
    RunCommand(shell, CMD_NEW_VEHICLE);
    ASSERT_EQ(platform.saveQuestions.size(), 1u);
    // The question names the vehicle by the file name without its folder, taken from the file the
    // second opening loaded.
    EXPECT_EQ(platform.saveQuestions[0].second, "Save changes to truck.vhx?");
}

}  // namespace
}  // namespace gv
