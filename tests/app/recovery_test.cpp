/*
 * Checks that unsaved work outlives an editor that never exits normally. The first tests encode
 * the live documents of one fake editor and decode the bytes into another, so that damaged or
 * inconsistent copies are seen to be refused with the reader unchanged. The fixture tests then
 * play out whole runs over one shared state folder: edit, KeepRecoveryCopies, wait for the
 * background write, drop the editor without EndRecovery, and let a new editor call OfferRecovery.
 * Time comes from the fake platform's clock, which a test moves forward by hand or through the
 * main loop, so the 30 second interval between copies costs no real waiting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/recovery.h"
#include "app/recovery_copy.h"
#include "app/session/main_loop.h"
#include "formats/file_io.h"
#include "support/object_fixtures.h"
#include "support/temp_folder.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

// Returns copies of the bytes and not views, so a result taken before a decode, a later edit or
// the end of the editor can still be compared afterwards.
std::vector<std::vector<uint8_t>> Regions(Shell& shell, DocumentKind document) {
    std::vector<std::vector<uint8_t>> bytes;
    for (const DocumentRegion& region : DocumentRegions(LiveDocuments(shell)))
        if (region.document == document) bytes.emplace_back(region.Bytes().begin(), region.Bytes().end());
    return bytes;
}

// An editor with a triangle, a changed texel and two atoms, none of it saved.
void Edit(test::FakeEditor& fake) {
    Editor& editor = *fake.editor;
    editor.objectPath = "/cars/truck.obx";
    editor.objectExt = "obx";
    // Vertex i lies at (i, i, 0). Indices 0 to 2 exist and 3 is the first missing one, which the
    // refusal cases below rely on.
    for (int i = 0; i < 3; ++i) test::AddVertex(editor.object, i * FIXED_ONE, i * FIXED_ONE, 0);
    test::AddTriangle(editor.object, 0, 1, 2);
    refreshObject(editor.object, fake.shell.messages);
    // A fresh editor has 0 here, so texel 77 tells a recovered texture from one that was declined.
    editor.texture.texels[77] = 9;
    // Atoms 0 and 1 joined by one link; 2 is therefore the first atom index that a link or atom
    // face must not use.
    editor.vehicle = *test::MakeVehicle({{0, 0, 0}, {FIXED_ONE, 0, 0}}, {test::Link(0, 1)});
    // The lines above write straight into the documents. The change is recorded after them, so
    // that all three count as unsaved.
    RecordChange(fake.shell, "Edit");
}

// The reader starts as a fresh editor, so equal regions can come from nothing but the decoded
// bytes.
TEST(RecoveryCopy, EveryDocumentComesBackExactly) {
    test::FakeEditor written, read;
    Edit(written);
    for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT}) {
        const auto bytes = EncodeRecoveryCopy({document, "/a/b.x", "x"}, LiveDocuments(written.shell));
        const auto copy = DecodeRecoveryCopy(bytes, LiveDocuments(read.shell));
        // Stops the test here, since the next line looks inside the result.
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->path, "/a/b.x");
        EXPECT_TRUE(Regions(read.shell, document) == Regions(written.shell, document));
    }
}

TEST(RecoveryCopy, DamagedCopiesAreRefusedAndChangeNothing) {
    test::FakeEditor written, read;
    Edit(written);
    const auto bytes = EncodeRecoveryCopy({VEHICLE_DOCUMENT, "v.vhx", ""}, LiveDocuments(written.shell));
    const auto before = Regions(read.shell, VEHICLE_DOCUMENT);
    std::vector<std::vector<uint8_t>> damaged;
    // Cuts at 0, 1, 2 and so on up to 64, then at 1061, 2058 and onwards: byte by byte at the
    // start, in long strides through the rest. The cut stays below bytes.size(), so the whole copy
    // is never among the damaged ones.
    for (size_t cut = 0; cut < bytes.size(); cut += cut < 64 ? 1 : 997)
        damaged.emplace_back(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
    // A link to an atom the vehicle does not have.
    auto badLink = written.editor->vehicle;
    // The vehicle has atoms 0 and 1, so 2 is one past the end.
    badLink.links[0].atomB = 2;
    VehicleRecord& live = written.editor->vehicle;
    // The encoder reads the live documents, so the bad record has to sit in the editor while it
    // runs. The second swap puts the good one back.
    std::swap(live, badLink);
    damaged.push_back(EncodeRecoveryCopy({VEHICLE_DOCUMENT, "v.vhx", ""}, LiveDocuments(written.shell)));
    std::swap(live, badLink);
    // As long as a real copy but with one byte repeated throughout, so a check of the length alone
    // would let it through.
    damaged.push_back(std::vector<uint8_t>(bytes.size(), 0x47));
    // One reader takes all the damaged copies in turn and is compared with its first state after
    // each, so a partial write by any of them shows.
    for (const auto& copy : damaged) {
        EXPECT_FALSE(DecodeRecoveryCopy(copy, LiveDocuments(read.shell))) << copy.size();
        EXPECT_TRUE(Regions(read.shell, VEHICLE_DOCUMENT) == before);
    }
}

// A copy made from the edited documents with one document changed as given;
// the documents are put back afterwards.
std::vector<uint8_t> CopyWith(test::FakeEditor& fake, DocumentKind document,
                              const std::function<void(Editor&)>& change) {
    // Whole records are set aside, not single fields, so a change may touch anything in the three
    // documents. They are assigned back into the same editor, which lets one edited editor serve a
    // whole table of cases.
    Editor& editor = *fake.editor;
    const auto object = std::make_unique<ObjectRecord>(editor.object);
    const auto vehicle = std::make_unique<VehicleRecord>(editor.vehicle);
    const TextureImage texture = editor.texture;
    change(editor);
    auto bytes = EncodeRecoveryCopy({document, "/cars/truck.x", "x"}, LiveDocuments(fake.shell));
    editor.object = *object;
    editor.vehicle = *vehicle;
    editor.texture = texture;
    return bytes;
}

// One row of a table test: the text that names it in a failure, the document to encode, and what
// to do to the editor just before encoding. CopyWith undoes the change, so rows do not depend on
// each other.
struct InsideCase {
    const char* what;
    DocumentKind document;
    std::function<void(Editor&)> change;
};

// The first number is the vertex, the other three are atoms. The count goes to 1 along with the
// entry, because slot 0 has to be in use for its indices to matter.
void SetRelative(Editor& e, RelativeVertex r) {
    e.object.relativeVertices[0] = r;
    e.object.relativeVertexCount = 1;
}

// These copies come whole from the encoder itself, so neither length nor layout gives them away:
// the decoder has to check the values against the tables. Counts go one past their limit here, and
// the next test takes the limit itself.
TEST(RecoveryCopy, CopiesWhoseTablesDisagreeAreRefusedAndChangeNothing) {
    test::FakeEditor written, read;
    Edit(written);
    // Against the edited documents, vertex 3 and atom 2 are the first missing ones. Atoms of a
    // relative vertex are held to MAX_ATOMS instead, since the object's copy does not carry the
    // vehicle.
    const InsideCase cases[] = {
        {"vertex count past the table", OBJECT_DOCUMENT, [](Editor& e) { e.object.vertexCount = MAX_VERTICES + 1; }},
        {"texture name past its buffer", OBJECT_DOCUMENT,
         [](Editor& e) { e.object.textureName.assign(MAX_TEXTURE_NAME + 1, 'n'); }},
        {"negative relative count", OBJECT_DOCUMENT, [](Editor& e) { e.object.relativeVertexCount = -1; }},
        {"relative count past the table", OBJECT_DOCUMENT,
         [](Editor& e) { e.object.relativeVertexCount = MAX_RELATIVE_VERTICES + 1; }},
        {"relative vertex of no vertex", OBJECT_DOCUMENT, [](Editor& e) { SetRelative(e, {3, 0, 1, 0}); }},
        {"relative vertex of a negative vertex", OBJECT_DOCUMENT, [](Editor& e) { SetRelative(e, {-1, 0, 1, 0}); }},
        {"relative vertex on a negative atom", OBJECT_DOCUMENT, [](Editor& e) { SetRelative(e, {0, -1, 1, 0}); }},
        {"relative vertex on an atom past the table", OBJECT_DOCUMENT,
         [](Editor& e) { SetRelative(e, {0, 0, MAX_ATOMS, 1}); }},
        {"relative vertex's third atom past the table", OBJECT_DOCUMENT,
         [](Editor& e) { SetRelative(e, {0, 0, 1, MAX_ATOMS}); }},
        {"face corner past the vertices", OBJECT_DOCUMENT, [](Editor& e) { test::AddTriangle(e.object, 0, 1, 3); }},
        {"face of no known type", OBJECT_DOCUMENT, [](Editor& e) { e.object.faces[0] = 99; }},
        {"texture of no width", TEXTURE_DOCUMENT,
         [](Editor& e) {
             // With the texels cleared as well, width times height is 0 and agrees with the number
             // of texels. The size has to be refused for being zero, not for a mismatch.
             e.texture.width = 0;
             e.texture.texels.clear();
         }},
        {"texels fewer than the size", TEXTURE_DOCUMENT, [](Editor& e) { e.texture.texels.pop_back(); }},
        {"texture swapped for a wider one", TEXTURE_DOCUMENT, [](Editor& e) { e.texture.width = 512; }},
        {"negative atom count", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.atomCount = -1; }},
        {"atom count past the table", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.atomCount = MAX_ATOMS + 1; }},
        {"link count past the table", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.linkCount = MAX_LINKS + 1; }},
        {"atom face count past the table", VEHICLE_DOCUMENT,
         [](Editor& e) { e.vehicle.atomFaceCount = MAX_ATOM_FACES + 1; }},
        {"dirt count past the table", VEHICLE_DOCUMENT,
         [](Editor& e) { e.vehicle.dirtTriangleCount = MAX_DIRT_TRIANGLES + 1; }},
        {"link from a negative atom", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.links[0].atomA = -1; }},
        {"link to a missing atom", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.links[0].atomB = 2; }},
        {"atom face on a missing atom", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // Atoms 0 and 1 exist, so the last corner is the one that fails.
             e.vehicle.atomFaces[0] = {0, 1, 2};
             e.vehicle.atomFaceCount = 1;
         }},
        {"atom face's second atom missing", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // The missing atom moves to the middle corner, which a check of the first and last
             // alone would pass.
             e.vehicle.atomFaces[0] = {0, 2, 1};
             e.vehicle.atomFaceCount = 1;
         }},
        {"atom face on a negative atom", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // A negative index is below any upper limit, so it needs a check of its own.
             e.vehicle.atomFaces[0] = {-1, 0, 1};
             e.vehicle.atomFaceCount = 1;
         }},
        {"dirt run past the dirt table", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // The run starts inside the table but covers entries 1 and 2 of a table that ends at
             // 1. Start and count are each in range; their sum, 3, is more than 2.
             e.vehicle.dirtTriangleCount = 2;
             e.vehicle.atoms[1].dirtStart = 1;
             e.vehicle.atoms[1].dirtCount = 2;
         }},
        {"dirt run before the dirt table", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // Here the end is fine, -1 + 1 = 0, and the start is what must be refused.
             e.vehicle.dirtTriangleCount = 2;
             e.vehicle.atoms[1].dirtStart = -1;
             e.vehicle.atoms[1].dirtCount = 1;
         }},
        {"negative dirt count", VEHICLE_DOCUMENT, [](Editor& e) { e.vehicle.atoms[0].dirtCount = -1; }},
        {"foreign document", DocumentKind(3), [](Editor&) {}},
    };
    for (const InsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = CopyWith(written, c.document, c.change);
        // Taken anew for each row, because rows differ in the document they look at.
        const auto before = Regions(read.shell, c.document);
        EXPECT_FALSE(DecodeRecoveryCopy(bytes, LiveDocuments(read.shell)));
        EXPECT_TRUE(Regions(read.shell, c.document) == before);
    }
    // CopyWith has put the documents back, so the tables are good and the 5000 character path is
    // the reason for the refusal.
    const auto longPath = EncodeRecoveryCopy({OBJECT_DOCUMENT, std::string(5000, 'p'), "x"}, LiveDocuments(written.shell));
    EXPECT_FALSE(DecodeRecoveryCopy(longPath, LiveDocuments(read.shell)));
    // A copy that goes on past its last table is no copy of ours.
    auto longer = EncodeRecoveryCopy({VEHICLE_DOCUMENT, "v.vhx", ""}, LiveDocuments(written.shell));
    // One extra zero after a complete copy: the decoder has to account for the full length, not
    // just find all it needs.
    longer.push_back(0);
    EXPECT_FALSE(DecodeRecoveryCopy(longer, LiveDocuments(read.shell)));
}

// The other side of the refusals above: a check that is one too strict would throw away real work,
// and shows here.
TEST(RecoveryCopy, CopiesAtTheLimitsOfTheirTablesAreAccepted) {
    test::FakeEditor written, read;
    Edit(written);
    // The last row gives atom 1 a start of 7 though the dirt table is empty. With no dirt to its
    // name the start is never used, so it must not cost the user the copy.
    const InsideCase cases[] = {
        {"every vertex", OBJECT_DOCUMENT, [](Editor& e) { e.object.vertexCount = MAX_VERTICES; }},
        {"the longest texture name", OBJECT_DOCUMENT,
         [](Editor& e) { e.object.textureName.assign(MAX_TEXTURE_NAME, 'n'); }},
        {"the last vertex and atoms bound", OBJECT_DOCUMENT,
         [](Editor& e) { SetRelative(e, {2, MAX_ATOMS - 1, 0, MAX_ATOMS - 1}); }},
        {"every relative vertex", OBJECT_DOCUMENT,
         [](Editor& e) { e.object.relativeVertexCount = MAX_RELATIVE_VERTICES; }},
        {"a texture of one row", TEXTURE_DOCUMENT,
         [](Editor& e) {
             // 640 by 1 needs exactly 640 texels, so size and contents agree at an unusual shape.
             e.texture.width = 640;
             e.texture.height = 1;
             e.texture.texels.assign(640, 3);
         }},
        {"full tables", VEHICLE_DOCUMENT,
         [](Editor& e) {
             // The last slot of each table is filled with the highest atom index. The dirt run
             // starts at MAX_DIRT_TRIANGLES - 3 and has 3 entries, so it ends exactly at the
             // table's end.
             VehicleRecord& v = e.vehicle;
             v.atomCount = MAX_ATOMS;
             v.linkCount = MAX_LINKS;
             v.links[MAX_LINKS - 1] = test::Link(MAX_ATOMS - 1, 0);
             v.atomFaceCount = MAX_ATOM_FACES;
             v.atomFaces[MAX_ATOM_FACES - 1] = {MAX_ATOMS - 1, 1, 0};
             v.dirtTriangleCount = MAX_DIRT_TRIANGLES;
             v.atoms[MAX_ATOMS - 1].dirtStart = MAX_DIRT_TRIANGLES - 3;
             v.atoms[MAX_ATOMS - 1].dirtCount = 3;
         }},
        {"an atom without dirt whose start means nothing", VEHICLE_DOCUMENT,
         [](Editor& e) { e.vehicle.atoms[1].dirtStart = 7; }},
    };
    for (const InsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = CopyWith(written, c.document, c.change);
        const auto copy = DecodeRecoveryCopy(bytes, LiveDocuments(read.shell));
        ASSERT_TRUE(copy);
        // The writer no longer holds the changed documents, so the reader's are encoded again with
        // the decoded header and compared with the copy. This covers path and extension as well as
        // the tables.
        EXPECT_TRUE(bytes == EncodeRecoveryCopy(*copy, LiveDocuments(read.shell)));
    }
}

// Gives each test a state folder in which editors come and go as successive runs. Destroying one
// without EndRecovery stands for a crash; its folder stays behind for the next Run to find.
class Recovery : public ::testing::Test {
protected:
    std::unique_ptr<test::FakeEditor> Run() {
        // Held by pointer so that a test can end a run at a chosen moment with reset().
        auto fake = std::make_unique<test::FakeEditor>();
        fake->platform.stateFolder = state.path.string();
        return fake;
    }
    std::filesystem::path RunFolder(const test::FakeEditor& fake) const {
        // Needs a run that has already been given its name. With an empty runName the path would
        // lead to the recovery folder shared by all runs.
        return state.path / "recovery" / fake.shell.recovery.runName;
    }
    void WaitForCopies(test::FakeEditor& fake) {
        // Waiting on a future without a state is undefined, hence the check. It waits but does not
        // take the result, which is left for the next KeepRecoveryCopies to see.
        if (fake.shell.recovery.writing.valid()) fake.shell.recovery.writing.wait();
    }
    // A run with unsaved work that ended without a normal exit; its folder.
    std::filesystem::path CrashedRun() {
        // The copies must be on disk before the editor goes. The path is worked out for the return
        // value while the editor still exists, and the crash itself is the end of this scope.
        auto crashed = Run();
        Edit(*crashed);
        KeepRecoveryCopies(crashed->shell);
        WaitForCopies(*crashed);
        return RunFolder(*crashed);
    }
    // Shared by the runs of one test and new for the next, so no test finds the leftovers of
    // another.
    test::TempFolder state;
};

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorted names can be compared with each other and with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

// Looks at the entry itself, so a link would show its own mode and not that of its target.
fs::perms Mode(const fs::path& path) { return fs::symlink_status(path).permissions(); }

TEST_F(Recovery, ACrashedRunsWorkIsOfferedAndComesBackUnsaved) {
    auto crashed = Run();
    Edit(*crashed);
    KeepRecoveryCopies(crashed->shell);
    WaitForCopies(*crashed);
    // Kept before the editor is destroyed, as there is nothing left to compare with afterwards.
    const auto object = Regions(crashed->shell, OBJECT_DOCUMENT);
    const auto vehicle = Regions(crashed->shell, VEHICLE_DOCUMENT);
    crashed.reset();  // no normal exit

    auto next = Run();
    next->platform.answers = {true, false, true};  // object yes, texture no, vehicle yes
    OfferRecovery(next->shell);
    ASSERT_EQ(next->platform.questions.size(), 3u);
    EXPECT_EQ(next->platform.questions[0].text, "Recover unsaved changes to truck.obx?");
    EXPECT_TRUE(Regions(next->shell, OBJECT_DOCUMENT) == object);
    EXPECT_TRUE(Regions(next->shell, VEHICLE_DOCUMENT) == vehicle);
    // The crashed run had 9 here; the declined texture stays as a fresh editor has it.
    EXPECT_EQ(next->editor->texture.texels[77], 0);
    EXPECT_EQ(next->editor->objectPath, "/cars/truck.obx");
    EXPECT_TRUE(HasUnsavedChanges(next->shell, OBJECT_DOCUMENT));
    EXPECT_FALSE(HasUnsavedChanges(next->shell, TEXTURE_DOCUMENT));

    // Declining counts as an answer too: the texture's copy is gone along with the two that were
    // recovered.
    auto third = Run();  // what was answered is not asked again
    OfferRecovery(third->shell);
    EXPECT_TRUE(third->platform.questions.empty());
}

TEST_F(Recovery, NothingIsOfferedAfterANormalExitOrWhileTheRunLives) {
    auto running = Run();
    Edit(*running);
    KeepRecoveryCopies(running->shell);
    WaitForCopies(*running);
    // The copies are on disk at this point, yet their run is still going, so a second editor must
    // not take them for the remains of a crash.
    auto other = Run();
    OfferRecovery(other->shell);
    EXPECT_TRUE(other->platform.questions.empty());
    // Comes before reset(), which on its own would be a crash. It is also what leaves the recovery
    // folder empty below.
    EndRecovery(running->shell);
    running.reset();
    OfferRecovery(other->shell);
    EXPECT_TRUE(other->platform.questions.empty());
    EXPECT_TRUE(std::filesystem::is_empty(state.path / "recovery"));
}

TEST_F(Recovery, ASavedDocumentLosesItsCopy) {
    auto run = Run();
    Edit(*run);
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    const std::filesystem::path copy = RunFolder(*run) / "object.gvr";
    EXPECT_TRUE(std::filesystem::exists(copy));
    DocumentSaved(run->shell, OBJECT_DOCUMENT);
    // The saved document's copy goes during this call: the check follows at once, with no wait for
    // a background write in between.
    KeepRecoveryCopies(run->shell);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// The first flip is copied at once. The second comes 3 s later, inside the 30 s interval, and the
// next input is due at 43 s. The loop therefore has to wake by itself at start + 30 s, or the
// second flip would be missing from the disk.
TEST_F(Recovery, AnIdleEditorWritesItsLatestEditWhenItsTimeComes) {
    using std::chrono::seconds;
    auto run = Run();
    test::FakePlatform& platform = run->platform;
    Shell& shell = run->shell;
    for (int i = 0; i < 3; ++i) test::AddVertex(run->editor->object, i * FIXED_ONE, (i + 1) * FIXED_ONE, 0);
    // The vertices were added behind the history's back. Starting it afresh makes them the base
    // state, so nothing is unsaved when the loop begins and its first wait has no deadline.
    ResetHistory(shell.history, LiveDocuments(shell));
    RunCommand(shell, CMD_VERTICES_ALL);
    const auto start = platform.now;
    std::vector<std::vector<uint8_t>> onDisk, edited;
    fs::path folder;
    // The clock is fake but the write is real. Letting it finish whenever the loop is idle keeps
    // the outcome independent of the speed of the disk.
    platform.onIdle = [&] { WaitForCopies(*run); };
    platform.onWait = [&] {
        if (platform.waits == 1) {
            RunCommand(shell, CMD_FLIP_X);  // the first copy is written at once
            platform.nextInput = platform.now + seconds(3);
        } else if (platform.now == start + seconds(3)) {
            RunCommand(shell, CMD_FLIP_Y);  // too soon for a copy of its own
            platform.nextInput = platform.now + seconds(40);
        } else {  // 40 s without input: where a kill -9 would come
            test::FakeEditor read;
            folder = RunFolder(*run);
            const auto copy = ReadWholeFile(folder / "object.gvr", size_t(1) << 24);
            // If the copy cannot be decoded, onDisk stays empty and the assertion after the loop
            // fails.
            if (DecodeRecoveryCopy(copy.bytes, LiveDocuments(read.shell))) onDisk = Regions(read.shell, OBJECT_DOCUMENT);
            edited = Regions(shell, OBJECT_DOCUMENT);
            // Ends the loop as a normal exit, which deletes the run's folder. The copy has to be
            // read before this.
            run->editor->quitRequested = true;
        }
    };
    RunMainLoop(shell);
    ASSERT_FALSE(onDisk.empty());
    EXPECT_TRUE(onDisk == edited);
    EXPECT_FALSE(fs::exists(folder));  // the quit was a normal exit
    const auto& deadlines = platform.deadlines;
    EXPECT_EQ(deadlines.front(), std::nullopt);  // nothing pending: a sleep with no end
    EXPECT_EQ(deadlines.back(), std::nullopt);
    EXPECT_NE(std::find(deadlines.begin(), deadlines.end(), start + seconds(30)), deadlines.end());
}

// Two crashed runs with copies of one document: the first recovered is not
// replaced by the second without a word; the second waits for the next start.
TEST_F(Recovery, ASecondCopyOfARecoveredDocumentWaitsForTheNextStart) {
    const fs::path first = CrashedRun();
    const fs::path second = CrashedRun();
    ASSERT_NE(first, second);
    // Leaves each run with the object's copy alone, so the two compete for the same document.
    for (const fs::path& run : {first, second})
        for (const char* file : {"texture.gvr", "vehicle.gvr"}) fs::remove(run / file);
    auto next = Run();
    // One answer more than should be needed: a wrongly asked second question would get a yes and
    // show in the count.
    next->platform.answers = {true, true};
    OfferRecovery(next->shell);
    EXPECT_EQ(next->platform.questions.size(), 1u);
    EXPECT_TRUE(HasUnsavedChanges(next->shell, OBJECT_DOCUMENT));
    // Adds two truth values, so exactly one copy is left. Which run is taken first is left open.
    EXPECT_EQ(fs::exists(first / "object.gvr") + fs::exists(second / "object.gvr"), 1);

    auto later = Run();
    later->platform.answers = {true};
    OfferRecovery(later->shell);
    EXPECT_EQ(later->platform.questions.size(), 1u);
    EXPECT_EQ(later->editor->object.vertexCount, 3u);
    EXPECT_FALSE(fs::exists(first / "object.gvr") || fs::exists(second / "object.gvr"));
}

TEST_F(Recovery, CopiesAreTheUsersAlone) {
    // The folder exists beforehand with a wider mode, so creating it privately is not enough: an
    // existing one has to be narrowed to the owner as well.
    fs::create_directories(state.path / "recovery");  // as a looser umask left it
    fs::permissions(state.path / "recovery", fs::perms(0755));
    const fs::path run = CrashedRun();
    EXPECT_EQ(Mode(run.parent_path()), fs::perms::owner_all);
    EXPECT_EQ(Mode(run), fs::perms::owner_all);
    for (const char* file : {"object.gvr", "texture.gvr", "vehicle.gvr", "lock"})
        EXPECT_EQ(Mode(run / file), fs::perms::owner_read | fs::perms::owner_write) << file;
}

// What another program may have put in a crashed run's place is neither
// offered nor followed: nothing outside the recovery folder is read, locked
// or deleted, and a pipe does not hold the start up.
TEST_F(Recovery, LinksAndPipesAreLeftAlone) {
    // Each plant swaps one part of a crashed run for a link or a pipe. The outside folder stands
    // for the rest of the disk and must come out unchanged.
    const struct {
        const char* what;
        void (*plant)(const fs::path& run, const fs::path& outside);
    } cases[] = {
        {"a linked copy",
         [](const fs::path& run, const fs::path& outside) {
             // The link leads to a perfectly good copy, so it must be passed over for being a link
             // and not for its contents.
             fs::rename(run / "object.gvr", outside / "object.gvr");
             fs::create_symlink(outside / "object.gvr", run / "object.gvr");
         }},
        {"a pipe",
         [](const fs::path& run, const fs::path&) {
             fs::remove(run / "object.gvr");
             // Nobody ever writes to this pipe. Opening it for reading in the ordinary blocking
             // way would hang the start, and the test with it.
             ASSERT_EQ(::mkfifo((run / "object.gvr").c_str(), 0600), 0);
         }},
        {"a link to a pipe",
         [](const fs::path& run, const fs::path& outside) {
             ASSERT_EQ(::mkfifo((outside / "pipe").c_str(), 0600), 0);
             fs::remove(run / "object.gvr");
             fs::create_symlink(outside / "pipe", run / "object.gvr");
         }},
        {"a linked run folder",
         [](const fs::path& run, const fs::path& outside) {
             // Lock and copy are both genuine behind the link, so the folder entry itself has to
             // be checked before anything inside it is used.
             fs::rename(run, outside / "run");
             fs::create_symlink(outside / "run", run);
         }},
        {"a linked lock",
         [](const fs::path& run, const fs::path& outside) {
             fs::remove(run / "lock");
             // The target does not exist. Opening the lock through the link with leave to create
             // it would make outside/lock, and the list of names would differ.
             fs::create_symlink(outside / "lock", run / "lock");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous row's run as well, since its copies would be offered here. The
        // folder itself is made again through its subfolder below.
        fs::remove_all(state.path);
        const fs::path outside = state.path / "outside";
        fs::create_directories(outside);
        const fs::path run = CrashedRun();
        // With the object's copy as the single candidate, any question at all means the planted
        // entry was used.
        for (const char* file : {"texture.gvr", "vehicle.gvr"}) fs::remove(run / file);
        c.plant(run, outside);
        const auto before = Names(outside);

        auto next = Run();
        next->platform.answers = {true};
        OfferRecovery(next->shell);
        EXPECT_TRUE(next->platform.questions.empty());
        EXPECT_EQ(next->editor->object.vertexCount, 0u);
        EXPECT_EQ(Names(outside), before);
        // symlink_status finds the planted link itself, whatever it points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(run / "object.gvr")));  // skipped, not deleted
        if (fs::exists(outside / "run")) EXPECT_EQ(Names(outside / "run"), (std::vector<std::string>{"lock", "object.gvr"}));
    }
}

TEST_F(Recovery, AnotherUsersRunIsLeftAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const fs::path run = CrashedRun();
    // Changes the folder but not the files in it, so the folder's owner alone has to be enough to
    // leave the run be.
    ASSERT_EQ(::chown(run.c_str(), 12345, 12345), 0);
    const auto before = Names(run);
    auto next = Run();
    next->platform.answers = {true, true, true};
    OfferRecovery(next->shell);
    EXPECT_TRUE(next->platform.questions.empty());
    EXPECT_EQ(Names(run), before);
}

// One message for the run, whatever the number of attempts, naming the folder.
TEST_F(Recovery, AFolderThatCannotBeMadeIsToldOnce) {
    // Both obstacles also hold for root, which a folder without write permission would not. In the
    // first, a plain file stands where a parent folder is needed; in the second, the linked folder
    // is perfectly writable and has to be refused for being a link.
    const struct {
        const char* what;
        fs::path stateFolder;
        void (*block)(const fs::path& stateFolder);
    } cases[] = {
        {"a file in the way", state.path / "file" / "state",
         [](const fs::path& folder) { ASSERT_TRUE(WriteFileAtomically(folder.parent_path().string(), "x")); }},
        {"a linked recovery folder", state.path / "state",
         [](const fs::path& folder) {
             fs::create_directories(folder.parent_path() / "elsewhere");
             fs::create_directories(folder);
             fs::create_directory_symlink(folder.parent_path() / "elsewhere", folder / "recovery");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(state.path);
        fs::create_directories(state.path);
        c.block(c.stateFolder);
        auto run = Run();
        // Replaces the folder set by Run before the first attempt to keep copies.
        run->platform.stateFolder = c.stateFolder.string();
        Edit(*run);
        KeepRecoveryCopies(run->shell);
        // A step of 60 s passes the 30 s interval and each round has a new change, so every call
        // has cause to try again. Four attempts in all may give one message.
        for (int minute = 1; minute <= 3; ++minute) {
            run->platform.now += std::chrono::seconds(60);
            run->editor->object.vertices[0].x += FIXED_ONE;
            RecordChange(run->shell, "Move");
            KeepRecoveryCopies(run->shell);
        }
        EXPECT_EQ(run->platform.MessageTexts(),
                  std::vector<std::string>{"No recovery copies of unsaved changes can be kept: the folder " +
                                           (c.stateFolder / "recovery").string() + " cannot be made or written."});
        if (fs::exists(state.path / "elsewhere")) EXPECT_TRUE(fs::is_empty(state.path / "elsewhere"));
    }
}

// A write still going when the next copy is due (a slow disk) is looked at
// again a little later: a deadline already past would wake the pump at once, again and again.
TEST_F(Recovery, AWriteStillUnderWayPutsTheNextWakeAhead) {
    auto run = Run();
    Edit(*run);
    RecoveryState& recovery = run->shell.recovery;
    // A copy is overdue: 30 s after this attempt lies 30 s in the past, and that is the deadline
    // that must not be handed out.
    recovery.lastAttempt = run->platform.now - std::chrono::seconds(60);
    // A deferred task runs when somebody waits for it or gets its result. WaitForCopies must
    // therefore not be called here, as it would finish the write.
    recovery.writing = std::async(std::launch::deferred, [] { return true; });  // never done by itself
    KeepRecoveryCopies(run->shell);
    const auto due = RecoveryCopyDue(run->shell);
    ASSERT_TRUE(due);
    EXPECT_GT(*due, run->platform.now);
}

// A write that fails is told like a folder that cannot be made, and the copy
// is tried again when its time comes.
TEST_F(Recovery, ACopyThatCannotBeWrittenIsToldOnceAndTriedAgain) {
    auto run = Run();
    test::FakePlatform& platform = run->platform;
    Edit(*run);
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    const fs::path copy = RunFolder(*run) / "object.gvr";
    fs::remove(copy);
    // A folder in the way stops the write for root too, and the empty one can be removed again
    // later.
    fs::create_directory(copy);  // no file can be renamed over it
    // 31 s puts each change past the interval. The first call starts the write and the second,
    // once it has ended, picks up its failure.
    const auto edit = [&] {
        platform.now += std::chrono::seconds(31);
        run->editor->object.vertices[0].x += FIXED_ONE;
        RecordChange(run->shell, "Move");
        KeepRecoveryCopies(run->shell);
        WaitForCopies(*run);
        KeepRecoveryCopies(run->shell);  // where the outcome is seen
    };
    // Two failed writes, but one message expected.
    edit();
    edit();
    ASSERT_EQ(platform.MessageTexts().size(), 1u);
    EXPECT_NE(platform.MessageTexts()[0].find(" cannot be made or written."), std::string::npos);
    fs::remove(copy);
    // No change is recorded this time. A failed copy that counted as done would never be written
    // again until the user's next edit.
    platform.now += std::chrono::seconds(31);
    KeepRecoveryCopies(run->shell);  // nothing new to copy, but the failed copy is behind
    WaitForCopies(*run);
    EXPECT_TRUE(fs::is_regular_file(copy));
}

TEST_F(Recovery, ACopyFollowsLaterEditsAtMostEveryThirtySeconds) {
    namespace fs = std::filesystem;
    auto run = Run();
    Editor& editor = *run->editor;
    test::AddVertex(editor.object, FIXED_ONE, 0, 0);
    RecordChange(run->shell, "Add");
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    const fs::path folder = RunFolder(*run);
    ASSERT_TRUE(fs::exists(folder / "object.gvr"));
    // Only what is unsaved is copied, and only the user may read it.
    EXPECT_FALSE(fs::exists(folder / "texture.gvr"));
    EXPECT_FALSE(fs::exists(folder / "vehicle.gvr"));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // Reads the copy into an editor of its own, so looking at the disk does not disturb the run
    // under test. The vertex count tells which edit the copy holds.
    const auto copied = [&] {
        test::FakeEditor reader;
        const FileContents file = ReadWholeFile((folder / "object.gvr").string(), 1 << 24);
        EXPECT_TRUE(DecodeRecoveryCopy(file.bytes, LiveDocuments(reader.shell)));
        return reader.editor->object.vertexCount;
    };
    test::AddVertex(editor.object, 2 * FIXED_ONE, 0, 0);
    RecordChange(run->shell, "Add");
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    EXPECT_EQ(copied(), 1u);  // too soon after the last copy
    // Time alone makes the second vertex's copy due; there is no further change.
    run->platform.now += std::chrono::seconds(31);
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    EXPECT_EQ(copied(), 2u);
    EXPECT_FALSE(fs::exists(folder / "texture.gvr"));
}

TEST_F(Recovery, ARecoveredTextureOfAnotherSizeIsShownWhole) {
    auto crashed = Run();
    Editor& editor = *crashed->editor;
    // 64 by 32 with 2048 texels to match. The view's edges must follow the new size, or the window
    // would keep showing the area of the old one.
    editor.texture.width = 64;
    editor.texture.height = 32;
    editor.texture.texels.assign(64 * 32, 7);
    RecordChange(crashed->shell, "Resize");
    KeepRecoveryCopies(crashed->shell);
    WaitForCopies(*crashed);
    crashed.reset();

    auto next = Run();
    next->platform.answers = {true};
    OfferRecovery(next->shell);
    EXPECT_EQ(next->editor->texture.width, 64);
    EXPECT_EQ(next->editor->textureView.viewRight, 64 * FIXED_ONE);
    EXPECT_EQ(next->editor->textureView.viewBottom, 32 * FIXED_ONE);
    EXPECT_EQ(next->platform.scrollBars, ScrollBarState{});
    EXPECT_TRUE(HasUnsavedChanges(next->shell, TEXTURE_DOCUMENT));
    // The title has to be brought up to date by the recovery itself, as no command runs in
    // between.
    EXPECT_TRUE(next->platform.titles[TEXTURE_WINDOW].ends_with(" *"));
}

TEST_F(Recovery, SavingOneDocumentKeepsTheCopiesOfTheOthers) {
    auto run = Run();
    Edit(*run);
    // Edit names the object alone. The vehicle needs a path of its own here for its question and
    // for the path restored below.
    run->editor->vehiclePath = "/cars/truck.vhx";
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    const std::filesystem::path folder = RunFolder(*run);
    for (const char* name : {"object.gvr", "texture.gvr", "vehicle.gvr"})
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
    DocumentSaved(run->shell, TEXTURE_DOCUMENT);
    KeepRecoveryCopies(run->shell);
    WaitForCopies(*run);
    EXPECT_FALSE(std::filesystem::exists(folder / "texture.gvr"));
    EXPECT_TRUE(std::filesystem::exists(folder / "object.gvr"));
    EXPECT_TRUE(std::filesystem::exists(folder / "vehicle.gvr"));
    const auto object = Regions(run->shell, OBJECT_DOCUMENT);
    run.reset();  // a crash after the save

    auto next = Run();
    // Object and vehicle; the saved texture has no copy left, so the vehicle's question is the
    // second.
    next->platform.answers = {true, true};
    OfferRecovery(next->shell);
    ASSERT_EQ(next->platform.questions.size(), 2u);
    EXPECT_EQ(next->platform.questions[1].text, "Recover unsaved changes to truck.vhx?");
    EXPECT_TRUE(Regions(next->shell, OBJECT_DOCUMENT) == object);
    EXPECT_EQ(next->editor->vehicle.atomCount, 2);
    EXPECT_EQ(next->editor->vehiclePath, "/cars/truck.vhx");  // what "Save changes to ...?" names
    // The recovered documents are where the history starts: nothing to undo.
    RunCommand(next->shell, CMD_REDRAW);
    EXPECT_TRUE(next->shell.history.steps.empty());
    EXPECT_TRUE(HasUnsavedChanges(next->shell, VEHICLE_DOCUMENT));
}

// The loop itself keeps the copies: a gesture between commands is copied
// too, and a normal exit takes them away; the next start offers what a
// crash left.
TEST_F(Recovery, TheMainLoopCopiesGesturesOffersAtStartAndCleansUpAtExit) {
    auto crashed = Run();
    RunCommand(crashed->shell, CMD_MODE_PAINT);
    crashed->editor->paintColor = 9;
    // Move, press and release each get a turn of the loop, so the stroke is handled as it would be
    // live. KeepRecoveryCopies is not called here: RunTurn has to do it.
    OnMouseMessage(crashed->shell, TEXTURE_WINDOW, 10, 10, 0);
    RunTurn(crashed->shell);
    OnMouseMessage(crashed->shell, TEXTURE_WINDOW, 10, 10, BUTTON_LEFT);
    RunTurn(crashed->shell);
    OnMouseMessage(crashed->shell, TEXTURE_WINDOW, 10, 10, 0);
    RunTurn(crashed->shell);
    WaitForCopies(*crashed);
    // Without a name, RunFolder would give the shared recovery folder.
    ASSERT_FALSE(crashed->shell.recovery.runName.empty());
    const std::filesystem::path folder = RunFolder(*crashed);
    EXPECT_TRUE(std::filesystem::exists(folder / "texture.gvr"));
    const std::vector<uint8_t> painted = crashed->editor->texture.texels;
    crashed.reset();

    // A start with the state folder known asks at once.
    test::FakePlatform platform;
    platform.stateFolder = state.path.string();
    platform.answers = {true};
    auto editor = std::make_unique<Editor>();
    Shell shell(*editor, platform);
    platform.shell = &shell;
    StartEditor(shell, StartupFiles{});
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(editor->texture.texels, painted);

    // The recovered texture is still unsaved, so leaving brings up the save question. Discard lets
    // the exit go ahead, and the recovery folder must be empty after that too.
    platform.onWait = [&] { RunCommand(shell, CMD_EXIT); };
    platform.saveAnswers = {SaveAnswer::Discard};
    RunMainLoop(shell);
    EXPECT_TRUE(editor->quitRequested);
    EXPECT_TRUE(std::filesystem::is_empty(state.path / "recovery"));
}

}  // namespace
}  // namespace gv
