/*
 * Runs the commands that open, save and discard a vehicle against a fake platform, so that no real
 * dialog appears. A test queues the file choices and answers first, runs a command through the
 * shell, and then reads back what the platform recorded: messages, questions, titles and file
 * requests. Those records pile up over a test, which is why some steps clear them before the
 * command under test. Results are also checked on disk in a temporary folder, and in places by a
 * second fake editor that opens the written file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "formats/file_io.h"
#include "model/message_texts.h"
#include "support/other_program.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

// The references below point into the fake, and members are initialised in the order they are
// declared, so the fake has to stay ahead of them.
class VehicleFileFlows : public ::testing::Test {
protected:
    // Queues one reply for a later file dialog, so it must be called before the command that opens
    // that dialog.
    void Choose(const std::string& path, int filterIndex = 8) {
        platform.fileChoices.push_back(FileChoice{path, filterIndex});
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.first);
        return texts;
    }
    // The atom count is checked because comparisons with the sample would prove little if nothing
    // had been loaded.
    void OpenSample() {
        Choose(test::SamplePath("truck.vhx"));
        RunCommand(shell, CMD_OPEN_VEHICLE);
        ASSERT_GT(editor.vehicle.atomCount, 0);
    }

    test::TempFolder dir;
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

TEST_F(VehicleFileFlows, OpenSharesTheObjectFileSoSaveObjectDeclines) {
    // Taken before the open, because opening a vehicle is expected to leave the main window's
    // title as it was.
    const std::string title = platform.titles[MAIN_WINDOW];
    OpenSample();
    const FileDialogRequest& request = platform.fileRequests[0];
    EXPECT_EQ(request.title, "Open Vehicle");
    EXPECT_EQ(request.filterIndex, 8);
    EXPECT_EQ(request.flags, OPEN_FLAGS);
    EXPECT_EQ(request.filters.size(), 13u);
    EXPECT_GT(editor.vehicle.atomFaceCount + editor.vehicle.dirtTriangleCount, 0);  // the side files too
    EXPECT_EQ(editor.objectExt, "vhx");
    EXPECT_EQ(platform.titles[MAIN_WINDOW], title);

    // The user agrees to the one question asked and the save is still declined, so the sample must
    // hold the same bytes afterwards.
    const FileContents before = ReadWholeFile(test::SamplePath("truck.vhx"), 1 << 20);
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(Shown(), std::vector<std::string>{text::FUNCTION_NOT_SUPPORTED});
    EXPECT_EQ(ReadWholeFile(test::SamplePath("truck.vhx"), 1 << 20).bytes, before.bytes);
}

TEST_F(VehicleFileFlows, WhatCannotBeReadLeavesTheVehicleAndTheFileName) {
    OpenSample();
    const int atoms = editor.vehicle.atomCount;
    const std::string path = editor.objectPath;
    std::ofstream(dir / "bad.vhx") << "VHX?";
    std::ofstream(dir / "bad.vhd") << "2\nnot numbers\n";
    // The first two files exist with bad contents, while missing.vhc and car.geo are never
    // created. Their different messages show that an unsupported extension is reported as such
    // even when there is no file, and that a supported one fails at loading.
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"bad.vhx", text::CANNOT_LOAD_FILE},
        {"bad.vhd", text::CANNOT_LOAD_FILE},
        {"missing.vhc", text::CANNOT_LOAD_FILE},
        {"car.geo", text::UNSUPPORTED_FILE_TYPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this, the messages of earlier cases would still be in the list that is compared
        // with a single text.
        platform.messages.clear();
        Choose(dir / c.file);
        RunCommand(shell, CMD_OPEN_VEHICLE);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(editor.vehicle.atomCount, atoms);
        EXPECT_EQ(editor.objectPath, path);
        EXPECT_EQ(editor.objectExt, "vhx");
    }
}

TEST_F(VehicleFileFlows, SaveAsWritesVhdAndVhxButNeverVhc) {
    OpenSample();
    // The upper-case name checks that the extension is matched without regard to case.
    for (const char* name : {"Out.VHD", "out.vhx"}) {
        SCOPED_TRACE(name);
        Choose(dir / name);
        RunCommand(shell, CMD_SAVE_VEHICLE_AS);
        // A fresh editor reads the file back, so the counts compared come from what was written
        // and not from this editor's memory.
        test::FakeEditor other;
        other.platform.fileChoices.push_back(FileChoice{dir / name, 8});
        RunCommand(other.shell, CMD_OPEN_VEHICLE);
        EXPECT_EQ(other.editor->vehicle.atomCount, editor.vehicle.atomCount);
        EXPECT_EQ(other.editor->vehicle.linkCount, editor.vehicle.linkCount);
        EXPECT_TRUE(other.platform.messages.empty());
    }
    // Request 0 was the opening of the sample, so request 1 is the first save.
    EXPECT_EQ(platform.fileRequests[1].title, "Save Vehicle As");
    EXPECT_EQ(platform.fileRequests[1].filterIndex, 8);
    EXPECT_EQ(platform.fileRequests[1].flags, SAVE_FLAGS);
    EXPECT_TRUE(platform.messages.empty());

    // A declined save must leave no file behind and must not rename the document: its path stays
    // at out.vhx, the last save that worked.
    Choose(dir / "out.vhc");
    RunCommand(shell, CMD_SAVE_VEHICLE_AS);
    EXPECT_EQ(Shown(), std::vector<std::string>{text::UNSUPPORTED_FILE_TYPE});
    EXPECT_FALSE(std::filesystem::exists(dir / "out.vhc"));
    EXPECT_EQ(editor.objectPath, dir / "out.vhx");
}

// A vehicle of its own in the test's folder, with both side files.
TEST_F(VehicleFileFlows, VehicleOrSideFileChangedByAnotherProgramIsOverwrittenOnlyAfterAYes) {
    OpenSample();
    const std::string vhx = dir / "truck.vhx";
    Choose(vhx);
    // This first save creates the vehicle and both side files, and gives the editor the state that
    // later changes are measured against.
    RunCommand(shell, CMD_SAVE_VEHICLE_AS);
    ASSERT_TRUE(std::filesystem::exists(dir / "truck.crk"));
    ASSERT_TRUE(std::filesystem::exists(dir / "truck.atf"));
    // The vehicle file stays first, since theirs[0] below is taken to be its text.
    const std::string files[] = {vhx, dir / "truck.crk", dir / "truck.atf"};
    for (const std::string& changed : files) {
        for (test::OtherProgram change : test::EVERY_OTHER_PROGRAM) {
            SCOPED_TRACE(changed + " " + std::to_string(int(change)));
            test::ChangeAsAnotherProgram(changed, change);
            // Read after the other program's change, so that a No can be shown to keep that
            // program's version of all three files.
            std::vector<std::string> theirs;
            for (const std::string& file : files) theirs.push_back(test::FileText(file));
            // Moving an atom makes the vehicle differ from the one last saved. Otherwise a save
            // that wrongly went ahead could write the same text and go unnoticed.
            editor.vehicle.atoms[0].x += FIXED_ONE;
            platform.questions.clear();
            platform.answers = {false};
            Choose(vhx);
            RunCommand(shell, CMD_SAVE_VEHICLE_AS);
            // One question is expected although a save covers three files, and it names the file
            // that was changed.
            ASSERT_EQ(platform.questions.size(), 1u);
            EXPECT_EQ(platform.questions[0].text, std::filesystem::path(changed).filename().string() +
                                                      " was changed by another program. Overwrite it?");
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(test::FileText(files[i]), theirs[i]);

            platform.answers = {true};
            Choose(vhx);
            RunCommand(shell, CMD_SAVE_VEHICLE_AS);
            EXPECT_NE(test::FileText(vhx), theirs[0]);
            // Once the overwrite was agreed to, the files just written are the known state, so
            // saving again must ask nothing. This also leaves a clean start for the next round of
            // the loop.
            platform.questions.clear();
            Choose(vhx);
            RunCommand(shell, CMD_SAVE_VEHICLE_AS);
            EXPECT_TRUE(platform.questions.empty());
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(VehicleFileFlows, OpenedVhdIsWatchedAndAnUnsupportedNameAsksNothing) {
    OpenSample();
    const std::string vhd = dir / "truck.vhd";
    Choose(vhd);
    RunCommand(shell, CMD_SAVE_VEHICLE_AS);
    // The second editor opens the file but has not saved it, so its question can come only from
    // what it noted when opening.
    test::FakeEditor other;
    other.platform.fileChoices.push_back(FileChoice{vhd, 7});
    RunCommand(other.shell, CMD_OPEN_VEHICLE);
    ASSERT_GT(other.editor->vehicle.atomCount, 0);
    test::ChangeAsAnotherProgram(vhd, test::OtherProgram::APPENDS);
    other.platform.fileChoices.push_back(FileChoice{vhd, 7});
    RunCommand(other.shell, CMD_SAVE_VEHICLE_AS);
    ASSERT_EQ(other.platform.questions.size(), 1u);
    EXPECT_EQ(other.platform.questions[0].text, "truck.vhd was changed by another program. Overwrite it?");
    EXPECT_EQ(other.editor->objectPath, vhd);
    // The appended space is still the last character, so the file was not written over.
    EXPECT_EQ(test::FileText(vhd).back(), ' ');

    // A name no vehicle save writes is only declined, even a changed file the editor saw.
    const std::string object = dir / "truck.obx";
    // Works on a copy, because the file is changed below and the sample is shared by other tests.
    std::filesystem::copy_file(test::SamplePath("truck.obx"), object);
    Choose(object);
    RunCommand(shell, CMD_OPEN_OBJECT);
    test::ChangeAsAnotherProgram(object, test::OtherProgram::APPENDS);
    platform.questions.clear();
    Choose(object);
    RunCommand(shell, CMD_SAVE_VEHICLE_AS);
    EXPECT_TRUE(platform.questions.empty());
    // The messages were not cleared in this test, so a single text also shows that the earlier
    // commands of this editor reported nothing.
    EXPECT_EQ(Shown(), std::vector<std::string>{text::UNSUPPORTED_FILE_TYPE});
}

// The tables that come from the side files, atom faces and dirt triangles, have to go along with
// the atoms and links.
TEST_F(VehicleFileFlows, NewVehicleEmptiesItsTables) {
    OpenSample();
    RunCommand(shell, CMD_NEW_VEHICLE);
    EXPECT_EQ(editor.vehicle.atomCount, 0);
    EXPECT_EQ(editor.vehicle.linkCount, 0);
    EXPECT_EQ(editor.vehicle.atomFaceCount, 0);
    EXPECT_EQ(editor.vehicle.dirtTriangleCount, 0);
}

// The question before a vehicle goes names the file it was opened from or
// last saved as.
TEST_F(VehicleFileFlows, TheUnsavedQuestionNamesTheVehiclesFile) {
    OpenSample();
    // Makes a recorded change and then tries to discard the vehicle. Answering Cancel keeps the
    // vehicle loaded, so the lambda can be called again after the save. It returns an empty string
    // if no question was asked.
    const auto askedAbout = [&] {
        editor.vehicle.atoms[0].x += FIXED_ONE;
        RecordChange(shell, "Move");
        platform.saveAnswers = {SaveAnswer::Cancel};
        platform.saveQuestions.clear();
        RunCommand(shell, CMD_NEW_VEHICLE);
        return platform.saveQuestions.empty() ? std::string() : platform.saveQuestions[0].second;
    };
    EXPECT_EQ(askedAbout(), "Save changes to truck.vhx?");
    Choose(dir / "Copy.vhd");
    RunCommand(shell, CMD_SAVE_VEHICLE_AS);
    // The save settles the change that was cancelled above, and askedAbout then records a new one
    // to be asked about.
    EXPECT_FALSE(HasUnsavedChanges(shell, VEHICLE_DOCUMENT));
    EXPECT_EQ(askedAbout(), "Save changes to Copy.vhd?");
}

}  // namespace
}  // namespace gv
