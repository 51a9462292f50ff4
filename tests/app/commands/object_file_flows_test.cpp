/*
 * Runs the object commands (Open, Merge, Save, Save As, New) end to end through RunCommand and
 * checks what they leave in the editor, in the window titles, in the message boxes and on disk. A
 * test first queues the user's part in the fake platform: file choices for the dialogs, yes or no
 * for the questions. It then runs the command and compares the recorded requests, questions and
 * messages with the editor's state. Messages and questions pile up in the platform until a test
 * clears them, so tests that loop clear them before counting. Readers and writers are real unless
 * a test swaps an entry in shell.objectFiles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/window_titles.h"
#include "formats/file_io.h"
#include "formats/file_names.h"
#include "formats/obx_format.h"
#include "model/message_texts.h"
#include "support/object_fixtures.h"
#include "support/other_program.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// A triangle on three vertices, written as OBX files in a folder of its own.
class ObjectFileFlows : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs out of each other's folder, and the
    // removal clears whatever an aborted run with the same name left behind. Cars is a second
    // level, so that a test can tell the folder of the chosen file from the root of the samples.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gv_flows_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Cars");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The content is OBX whatever extension the name carries, which some tests use to give a file
    // a misleading name. Vertices lie one unit apart on the x axis and the single face uses 0, 1
    // and 2, so the count must be at least 3. Further vertices belong to no face: 4 vertices still
    // mean one triangle, and the vertex count tells two samples apart.
    std::string WriteSample(const std::string& name, int vertices = 3) {
        auto object = test::EmptyObject();
        for (int i = 0; i < vertices; ++i) test::AddVertex(*object, i * FIXED_ONE, 0, 0);
        test::AddTriangle(*object, 0, 1, 2);
        test::RecordingMessages messages;
        countFaces(*object, messages);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(WriteFileAtomically(path, EncodeObx(*object)));
        return path;
    }
    // Queues the answer to a coming file dialog; with nothing queued the dialog counts as
    // cancelled. The default filter 1 is the one the Open dialog itself starts on, so a test names
    // another only where the filter matters.
    void Choose(const std::string& path, int filterIndex = 1) { platform.fileChoices.push_back(FileChoice{path, filterIndex}); }
    // Message texts in the order shown, without the second half of each recorded pair. Comparing
    // the whole vector also catches a message too many.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.first);
        return texts;
    }

    fs::path dir;
    // Has to stay above the three references below: members are initialised in the order of
    // declaration, and these bind to parts of fake.
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

// The upper-case extension must find the OBX reader and be stored as "obx", while the path keeps
// its spelling, because on a file system that minds case a lowered path would name another file.
TEST_F(ObjectFileFlows, OpenGoesByTheExtensionIgnoringCaseAndKeepsThePath) {
    const std::string path = WriteSample("Cars/CAR.OBX");
    Choose(path);
    // Cleared beforehand, so that the true checked at the end can come from the command alone.
    editor.redrawPending = false;
    RunCommand(shell, CMD_OPEN_OBJECT);

    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const FileDialogRequest& request = platform.fileRequests[0];
    EXPECT_EQ(request.title, "Open Object");
    EXPECT_EQ(request.flags, OPEN_FLAGS);
    EXPECT_EQ(request.filterIndex, 1);
    // Stops the test on a wrong count, since the checks below index up to filters[12], the last of
    // 13.
    ASSERT_EQ(request.filters.size(), 13u);
    EXPECT_EQ(request.filters[0].label, "GEO Files (*.geo)");
    EXPECT_EQ(request.filters[8].patterns, "*.gltf;*.glb");  // the models of other tools
    EXPECT_EQ(request.filters[11].patterns, "*.dae");
    EXPECT_EQ(request.filters[12].patterns, "*.*");
    EXPECT_EQ(request.defaultExtension, "geo");

    EXPECT_EQ(editor.object.vertexCount, 3u);
    EXPECT_EQ(editor.object.stats.triangleCount, 1);
    EXPECT_EQ(editor.objectPath, path);
    EXPECT_EQ(editor.objectExt, "obx");
    // The remembered folder is that of the chosen file, not the root of the samples, and ends in a
    // slash.
    EXPECT_EQ(editor.settings.objectDir, (dir / "Cars").string() + "/");
    EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(path));
    EXPECT_TRUE(editor.redrawPending);
    EXPECT_TRUE(platform.messages.empty());
}

// The three readers are replaced by recorders, so the chosen files need not exist: with no content
// to go by, the extension decides. Recording the mode as well shows that Open and Merge share one
// reader per format and differ in the LoadMode passed.
TEST_F(ObjectFileFlows, EachExtensionReachesItsOwnReader) {
    std::vector<std::pair<std::string, LoadMode>> calls;
    // The extension is captured by value because the loop variable changes with each turn, whereas
    // calls is captured by reference and has to outlive the commands that run the recorders.
    for (const char* extension : {"geo", "3ds", "vhc"})
        shell.objectFiles.Find(extension)->load = [&calls, extension](const std::string& path, LoadMode mode,
                                                                         Editor&, Messages&) {
            // The key the reader was found under is put before the file name as received, so
            // "geo:CAR.GEO" shows a lookup that ignores case and a path handed on unchanged.
            calls.emplace_back(std::string(extension) + ":" + fs::path(path).filename().string(), mode);
            return true;
        };
    Choose((dir / "CAR.GEO").string());
    RunCommand(shell, CMD_OPEN_OBJECT);
    Choose((dir / "wheel.3ds").string());
    RunCommand(shell, CMD_MERGE_OBJECT);
    Choose((dir / "truck.vhc").string());
    RunCommand(shell, CMD_OPEN_OBJECT);

    const std::vector<std::pair<std::string, LoadMode>> expected = {
        {"geo:CAR.GEO", LoadMode::Open}, {"3ds:wheel.3ds", LoadMode::Merge}, {"vhc:truck.vhc", LoadMode::Open}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(editor.objectExt, "vhc");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ObjectFileFlows, MergeAppendsAndKeepsTheTitle) {
    const std::string first = WriteSample("first.obx");
    const std::string second = WriteSample("second.obx", 4);
    Choose(first);
    RunCommand(shell, CMD_OPEN_OBJECT);
    Choose(second);
    RunCommand(shell, CMD_MERGE_OBJECT);
    // 3 vertices of the first file and 4 of the second make 7, and the triangles add up likewise,
    // 1 + 1. A load that replaced the object would leave 4 and 1.
    EXPECT_EQ(editor.object.vertexCount, 7u);
    EXPECT_EQ(editor.object.stats.triangleCount, 2);
    // The path follows the file merged last, while the title checked below goes on naming the file
    // that was opened.
    EXPECT_EQ(editor.objectPath, second);
    // A merge is a change of the object that was opened.
    EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(first) + " *");
}

// Both samples hold OBX data under the names of other formats. Going by the extension would hand
// them to the GEO and 3DS readers; the first bytes decide instead, for Open as for Merge.
TEST_F(ObjectFileFlows, AFileThatSaysWhatItIsOpensAsThatWhateverItsExtension) {
    const std::string geo = WriteSample("body.geo");
    const std::string studio = WriteSample("wheel.3ds", 4);
    Choose(geo);
    RunCommand(shell, CMD_OPEN_OBJECT);
    Choose(studio);
    RunCommand(shell, CMD_MERGE_OBJECT);
    EXPECT_EQ(editor.object.vertexCount, 7u);
    EXPECT_EQ(editor.object.stats.triangleCount, 2);
    EXPECT_TRUE(platform.messages.empty());
    // Saving writes the format the name asks for.
    editor.objectPath = geo;
    // Path and extension are set as a pair, so that the save goes to body.geo in the GEO format.
    // The merge had moved the path on to wheel.3ds.
    editor.objectExt = "geo";
    // Answers the overwrite question, without which Save Object writes nothing.
    platform.answers.push_back(true);
    RunCommand(shell, CMD_SAVE_OBJECT);
    // body.geo started out with OBX bytes, so "3DG" at its start proves that the save converted
    // the file and did not keep the format it was read in.
    EXPECT_EQ(ReadFileStart(geo, 3), (std::vector<uint8_t>{'3', 'D', 'G'}));
}

// Every failing case runs against the same opened document, so a case that damaged it would also
// show in those after it.
TEST_F(ObjectFileFlows, WhatCannotBeReadLeavesTheDocumentAndItsFileName) {
    const std::string good = WriteSample("good.obx");
    Choose(good);
    RunCommand(shell, CMD_OPEN_OBJECT);
    // Starts with the OBX signature, so the file is taken for OBX and fails in the decoding, not
    // in the choice of a reader. The temporary stream closes at the end of the statement, which
    // puts the text on disk before a command reads it.
    std::ofstream(dir / "bad.obx") << "OBX but not really";
    bool vehicleRead = false;
    shell.objectFiles.Find("vhc")->load = [&](const std::string&, LoadMode, Editor&, Messages&) {
        return vehicleRead = true;
    };

    // Of these files just bad.obx exists. missing.obx has a known extension, so the attempt to
    // open it fails, while notes.txt, equally absent, is refused for its type before its absence
    // matters. truck.vhc is tried with Merge alone, as Open has a reader for it.
    const struct {
        int command;
        std::string file;
        const char* message;
    } cases[] = {
        {CMD_OPEN_OBJECT, "bad.obx", text::NOT_VALID_OBX},
        {CMD_OPEN_OBJECT, "missing.obx", text::CANNOT_OPEN_FILE},
        {CMD_OPEN_OBJECT, "notes.txt", text::UNSUPPORTED_FILE_TYPE},
        {CMD_OPEN_OBJECT, "noextension", text::UNSUPPORTED_FILE_TYPE},
        {CMD_OPEN_OBJECT, "truck.vhd", text::UNSUPPORTED_FILE_TYPE},  // a vehicle only Open Vehicle reads
        {CMD_MERGE_OBJECT, "truck.vhc", text::UNSUPPORTED_FILE_TYPE},  // vehicles are not merged
        {CMD_MERGE_OBJECT, "bad.obx", text::NOT_VALID_OBX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this the messages of earlier cases would still be in the list and the comparison
        // with a single text would fail from the second case on.
        platform.messages.clear();
        Choose((dir / c.file).string());
        RunCommand(shell, c.command);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(editor.object.vertexCount, 3u);
        EXPECT_EQ(editor.objectPath, good);
        EXPECT_EQ(editor.objectExt, "obx");
        // The title has no " *" either: a merge that failed is not a change of the document.
        EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(good));
    }
    EXPECT_FALSE(vehicleRead);
    EXPECT_FALSE(editor.quitRequested);
}

TEST_F(ObjectFileFlows, CancellingChangesNothingButTheRedraw) {
    // No file choice is queued, so all three dialogs come back cancelled. The flag is reset on
    // each turn, because the true left by one command would hide a missing redraw in the next.
    for (int command : {CMD_OPEN_OBJECT, CMD_MERGE_OBJECT, CMD_SAVE_OBJECT_AS}) {
        editor.redrawPending = false;
        RunCommand(shell, command);
        EXPECT_TRUE(editor.redrawPending);
    }
    EXPECT_TRUE(editor.objectPath.empty());
    EXPECT_TRUE(editor.settings.objectDir.empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ObjectFileFlows, SaveAsksFirstAndNoWritesNothing) {
    const std::string path = WriteSample("truck.obx");
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    // Makes memory and file differ, 4 vertices against 3. Otherwise a save that ignored the "no"
    // could write the same bytes and go unnoticed.
    test::AddVertex(editor.object, 9 * FIXED_ONE, 0, 0);
    const FileContents before = ReadWholeFile(path, 1 << 20);

    platform.answers = {false};
    // The command is sent from the texture window to show that the question appears over the
    // window it came from and not over the main one.
    RunCommand(shell, CMD_SAVE_OBJECT, TEXTURE_WINDOW);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].window, TEXTURE_WINDOW);
    EXPECT_EQ(platform.questions[0].text, "Overwrite file?");
    EXPECT_EQ(platform.questions[0].caption, "Save object");
    EXPECT_EQ(ReadWholeFile(path, 1 << 20).bytes, before.bytes);

    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);
    // A second editor reads the file back, so the 4 vertices counted come from the disk and not
    // from the memory of the editor that saved them.
    test::FakeEditor other;
    other.platform.fileChoices.push_back(FileChoice{path, 1});
    RunCommand(other.shell, CMD_OPEN_OBJECT);
    EXPECT_EQ(other.editor->object.vertexCount, 4u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ObjectFileFlows, FileChangedByAnotherProgramIsOverwrittenOnlyAfterAYes) {
    // Each turn writes truck.obx afresh and opens it again, so each kind of outside change starts
    // from a file the editor has just seen.
    for (test::OtherProgram change : test::EVERY_OTHER_PROGRAM) {
        SCOPED_TRACE(int(change));
        const std::string path = WriteSample("truck.obx");
        Choose(path);
        RunCommand(shell, CMD_OPEN_OBJECT);
        test::AddVertex(editor.object, 9 * FIXED_ONE, 0, 0);
        // AddVertex alters the object directly; recording the change is what lets
        // HasUnsavedChanges be checked after the refused save.
        RecordChange(shell, "Add Vertex");
        test::ChangeAsAnotherProgram(path, change);
        // Taken after the outside change, so equality later means that the other program's version
        // survived, and a difference that the editor's replaced it.
        const std::string theirs = test::FileText(path);

        platform.questions.clear();
        // Yes to the usual overwrite question, then no to the second one about the other program.
        // The order matters, as the answers are used in the order of the questions.
        platform.answers = {true, false};
        RunCommand(shell, CMD_SAVE_OBJECT, TEXTURE_WINDOW);
        ASSERT_EQ(platform.questions.size(), 2u);
        EXPECT_EQ(platform.questions[1].text, "truck.obx was changed by another program. Overwrite it?");
        EXPECT_EQ(platform.questions[1].caption, text::PROGRAM_TITLE);
        EXPECT_EQ(platform.questions[1].window, TEXTURE_WINDOW);
        EXPECT_EQ(test::FileText(path), theirs);
        // A refused save must not count as a save, or the edit could be lost later without a
        // question.
        EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));

        platform.answers = {true, true};
        RunCommand(shell, CMD_SAVE_OBJECT);
        EXPECT_NE(test::FileText(path), theirs);
        EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        // The editor's own save is what it last saw of the file.
        platform.questions.clear();
        platform.answers = {true};
        RunCommand(shell, CMD_SAVE_OBJECT);
        // One question instead of two: the plain overwrite question is still asked, but the save
        // before it renewed what is remembered of the file, so the warning does not return.
        EXPECT_EQ(platform.questions.size(), 1u);
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A chain of decisions: opening next.obx asks about the unsaved edit, the answer Save starts a
// save, and that save is refused at its second question. The refusal has to travel back and stop
// the opening, or the edit would be in neither the editor nor the file.
TEST_F(ObjectFileFlows, DecliningToOverwriteAChangedFileKeepsTheDocumentThatWasToBeReplaced) {
    const std::string path = WriteSample("truck.obx");
    const std::string next = WriteSample("next.obx", 5);
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    test::AddVertex(editor.object, 9 * FIXED_ONE, 0, 0);
    RecordChange(shell, "Add Vertex");
    test::ChangeAsAnotherProgram(path, test::OtherProgram::APPENDS);
    // The question about unsaved changes has a queue of its own; the two yes or no answers below
    // belong to the save it starts.
    platform.saveAnswers = {SaveAnswer::Save};
    platform.answers = {true, false};
    Choose(next);
    RunCommand(shell, CMD_OPEN_OBJECT);
    EXPECT_EQ(platform.questions.size(), 2u);
    // 3 vertices read plus 1 added. next.obx has 5, so a 5 here would mean that the document was
    // replaced after all.
    EXPECT_EQ(editor.object.vertexCount, 4u);
    EXPECT_EQ(editor.objectPath, path);
    EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
    // The change APPENDS leaves a space at the end, so a last byte of ' ' shows that the file is
    // still the other program's.
    EXPECT_EQ(test::FileText(path).back(), ' ');
}

TEST_F(ObjectFileFlows, SaveAsAsksOnlyOfAFileItSawChangeAndStampsTheNewName) {
    const std::string path = WriteSample("truck.obx");
    const std::string other = WriteSample("other.obx", 4);  // never opened
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    test::ChangeAsAnotherProgram(path, test::OtherProgram::APPENDS);
    test::ChangeAsAnotherProgram(other, test::OtherProgram::APPENDS);

    // Save As does not put the plain "Overwrite file?" question, so the one answer queued goes to
    // the warning about the outside change.
    Choose(path);
    platform.answers = {false};
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text, "truck.obx was changed by another program. Overwrite it?");
    EXPECT_EQ(ReadWholeFile(path, 1 << 20).bytes.back(), ' ');

    const std::string fresh = (dir / "Cars" / "fresh.obx").string();
    // other.obx was changed but this editor had not seen it before, and fresh.obx does not exist
    // yet, so neither gives a reason to ask and the count stays at 1. fresh comes last because the
    // Save Object below goes to the path stored last.
    for (const std::string& target : {other, fresh}) {
        Choose(target);
        RunCommand(shell, CMD_SAVE_OBJECT_AS);
        EXPECT_EQ(editor.objectPath, target);
    }
    EXPECT_EQ(platform.questions.size(), 1u);
    // The editor wrote fresh.obx but did not open it. Noticing this change therefore rests on what
    // Save As remembered under the new name.
    test::ChangeAsAnotherProgram(fresh, test::OtherProgram::REPLACES_WITH_A_COPY);
    platform.answers = {true, false};
    RunCommand(shell, CMD_SAVE_OBJECT);
    // One question from the refused Save As plus two from this save, the plain one and the
    // warning. The check also guards the index 2 below.
    ASSERT_EQ(platform.questions.size(), 3u);
    EXPECT_EQ(platform.questions[2].text, "fresh.obx was changed by another program. Overwrite it?");
}

TEST_F(ObjectFileFlows, SaveWithoutAKnownWriterAnswersAfterTheQuestion) {
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);  // no file chosen yet: no extension
    // The overwrite question comes before the search for a writer, so the user says yes first and
    // learns afterwards that the format cannot be written.
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(Shown(), std::vector<std::string>{text::FUNCTION_NOT_SUPPORTED});
}

// The same name car.geo is saved twice and the filter alone differs: under 1 the GEO writer runs,
// under 11 the text export. Both are replaced by recorders that write no file.
TEST_F(ObjectFileFlows, SaveAsWritesByExtensionAndFilter) {
    std::vector<std::string> written;
    shell.objectFiles.Find("geo")->save = [&](const std::string&, Editor&, Messages&) {
        written.push_back("geo");
        return true;
    };
    shell.objectFiles.textExport = [&](const std::string&, Editor&, Messages&) {
        written.push_back("text export");
        return true;
    };
    Choose((dir / "car.geo").string(), 1);
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    Choose((dir / "car.geo").string(), 11);  // "All Files (*.*)"
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    EXPECT_EQ(written, (std::vector<std::string>{"geo", "text export"}));
    EXPECT_EQ(platform.fileRequests[0].title, "Save Object As");
    EXPECT_EQ(platform.fileRequests[0].flags, SAVE_FLAGS);

    // The OBX writer is not replaced, so from here on a real file is written, and the vertex gives
    // it some content.
    test::AddVertex(editor.object, 0, 0, 0);
    const std::string obx = (dir / "Cars" / "Out.OBX").string();
    Choose(obx);
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    EXPECT_EQ(ReadWholeFile(obx, 1 << 20).status, FileContents::OK);
    EXPECT_EQ(editor.objectPath, obx);
    EXPECT_EQ(editor.objectExt, "obx");
    EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(obx));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ObjectFileFlows, EveryWriterWritesWhatItsReaderReadsBack) {
    Choose(WriteSample("truck.obx"));
    RunCommand(shell, CMD_OPEN_OBJECT);
    // The mixed case checks the choice of the writer along with the round trip. Filter 1 stays in
    // force for all three names, so the extension picks the format and not the filter.
    for (const char* name : {"CAR.GEO", "car.obx", "Car.Asc"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        Choose(path);
        RunCommand(shell, CMD_SAVE_OBJECT_AS);
        // A new editor for each format starts with an empty object, so vertices left over from the
        // last turn cannot pass for ones read back.
        test::FakeEditor other;
        other.platform.fileChoices.push_back(FileChoice{path, 1});
        RunCommand(other.shell, CMD_OPEN_OBJECT);
        EXPECT_EQ(other.editor->object.vertexCount, 3u);
        EXPECT_EQ(other.editor->object.stats.triangleCount, 1);
        EXPECT_EQ(other.editor->objectExt, LowerExtension(name));
        EXPECT_TRUE(other.platform.messages.empty());
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ObjectFileFlows, SaveAsGeoUnderAllFilesWritesTheTextExport) {
    Choose(WriteSample("truck.obx"));
    RunCommand(shell, CMD_OPEN_OBJECT);
    const std::string path = (dir / "car.geo").string();
    Choose(path, 11);  // "All Files (*.*)"
    RunCommand(shell, CMD_SAVE_OBJECT_AS);
    // Reads the file again on each call, since it is checked before and after the second save.
    // Taking the smaller of 4 and the size keeps a short or empty file from being read past its
    // end; it then fails the comparison instead.
    const auto head = [&path] {
        const std::vector<uint8_t> bytes = ReadWholeFile(path, 1 << 20).bytes;
        return std::string(bytes.begin(), bytes.begin() + std::min<size_t>(4, bytes.size()));
    };
    EXPECT_EQ(head(), "3DG4");
    // Save Object then writes GEO version 3 over it: the filter counts only in Save As.
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_EQ(head(), "3DG3");
    EXPECT_TRUE(platform.messages.empty());
}

// A .glb or .obj is a copy for other tools: the document keeps its file,
// its format and its unsaved changes, and Save still writes the OBX.
TEST_F(ObjectFileFlows, SaveAsGlbOrObjExportsAndKeepsTheDocument) {
    const std::string path = WriteSample("truck.obx");
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    test::AddVertex(editor.object, 9 * FIXED_ONE, 0, 0);
    RecordChange(shell, "Add Vertex");
    // Taken after the change is recorded, to be compared unchanged after each export.
    const std::string title = platform.titles[MAIN_WINDOW];
    // For each export: the filter that goes with it, the text the file has to start with, and the
    // files written next to it. The GLB stands alone, while the OBJ brings a material file and an
    // image under the same base name.
    const struct {
        const char* file;
        int filter;
        const char* start;
        std::vector<const char*> beside;
    } cases[] = {
        {"Out.GLB", 9, "glTF", {}},
        {"out.obj", 10, "# gvedit", {"out.mtl", "out.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string out = (dir / "Cars" / c.file).string();
        Choose(out, c.filter);
        RunCommand(shell, CMD_SAVE_OBJECT_AS);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(test::FileText(out).substr(0, std::string(c.start).size()), c.start);
        for (const char* name : c.beside) EXPECT_TRUE(fs::exists(dir / "Cars" / name)) << name;
        EXPECT_EQ(editor.objectPath, path);
        EXPECT_EQ(editor.objectExt, "obx");
        // The folder does move to Cars, although path and format stay: the next dialog can start
        // where the user last was without the document belonging to the export.
        EXPECT_EQ(editor.settings.objectDir, (dir / "Cars").string() + "/");
        EXPECT_TRUE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
        EXPECT_EQ(platform.titles[MAIN_WINDOW], title);
    }
    // A single yes will do, because the exports did not touch truck.obx and so no warning about
    // another program follows.
    platform.answers = {true};
    RunCommand(shell, CMD_SAVE_OBJECT);
    EXPECT_EQ(test::FileText(path).substr(0, 3), "OBX");
    EXPECT_FALSE(HasUnsavedChanges(shell, OBJECT_DOCUMENT));
}

TEST_F(ObjectFileFlows, AVehicleFileThatIsNoVehicleIsReportedWhenOpenedAsAnObject) {
    Choose(WriteSample("truck.obx"));
    RunCommand(shell, CMD_OPEN_OBJECT);
    // Here the real vehicle reader runs: the extension is one that Open Object accepts, and the
    // content makes the load fail, which gives CANNOT_LOAD_FILE and not the message for an
    // unsupported type.
    std::ofstream(dir / "bad.vhc") << "not a vehicle";
    Choose((dir / "bad.vhc").string());
    RunCommand(shell, CMD_OPEN_OBJECT);
    EXPECT_EQ(Shown(), std::vector<std::string>{text::CANNOT_LOAD_FILE});
    EXPECT_EQ(editor.object.vertexCount, 3u);
    EXPECT_EQ(editor.objectExt, "obx");
}

TEST_F(ObjectFileFlows, FailedSaveAsKeepsTheOldFileName) {
    const std::string path = WriteSample("truck.obx");
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    // Two ways to fail: the first name has a writer but its folder does not exist, the other two
    // have extensions that cannot be written. In both the path must stay, or the next Save Object
    // would go to a file that was not made.
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {"no/such/folder/out.obx", text::CANNOT_WRITE_FILE},
        {"out.3ds", text::FUNCTION_NOT_SUPPORTED},
        {"out.vhx", text::FUNCTION_NOT_SUPPORTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform.messages.clear();
        Choose((dir / c.file).string());
        RunCommand(shell, CMD_SAVE_OBJECT_AS);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(editor.objectPath, path);
        EXPECT_EQ(editor.objectExt, "obx");
        EXPECT_EQ(platform.titles[MAIN_WINDOW], MainWindowTitle(path));
    }
}

TEST_F(ObjectFileFlows, NewObjectEmptiesButKeepsTheFileForSave) {
    const std::string path = WriteSample("truck.obx");
    Choose(path);
    RunCommand(shell, CMD_OPEN_OBJECT);
    // Selects a vertex so that the reset has something to clear. With the count at 0 a leftover
    // flag would be out of sight, and would turn up as a selected vertex once new ones are added.
    editor.object.vertexSelected[1] = 1;
    RunCommand(shell, CMD_NEW_OBJECT);
    EXPECT_EQ(editor.object.vertexCount, 0u);
    EXPECT_EQ(editor.object.stats.faceCount, 0);
    EXPECT_EQ(editor.object.vertexSelected[1], 0);
    EXPECT_EQ(platform.titles[MAIN_WINDOW], "Gorvan Car Editor v2.2.2 - New");
    // The title says New, but path and extension stay, so Save Object still has a target.
    EXPECT_EQ(editor.objectPath, path);
    EXPECT_EQ(editor.objectExt, "obx");
}

}  // namespace
}  // namespace gv
