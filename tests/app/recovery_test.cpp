#include <gtest/gtest.h>

#include <filesystem>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/fake_platform.h"
#include "app/recovery.h"
#include "app/recovery_copy.h"
#include "support/object_fixtures.h"
#include "support/temp_folder.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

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
    for (int i = 0; i < 3; ++i) test::AddVertex(editor.object, i * FIXED_ONE, i * FIXED_ONE, 0);
    test::AddTriangle(editor.object, 0, 1, 2);
    refreshObject(editor.object, fake.shell.messages);
    editor.texture.texels[77] = 9;
    editor.vehicle = *test::MakeVehicle({{0, 0, 0}, {FIXED_ONE, 0, 0}}, {test::Link(0, 1)});
    RecordChange(fake.shell, "Edit");
}

TEST(RecoveryCopy, EveryDocumentComesBackExactly) {
    test::FakeEditor written, read;
    Edit(written);
    for (DocumentKind document : {OBJECT_DOCUMENT, TEXTURE_DOCUMENT, VEHICLE_DOCUMENT}) {
        const auto bytes = EncodeRecoveryCopy({document, "/a/b.x", "x"}, LiveDocuments(written.shell));
        const auto copy = DecodeRecoveryCopy(bytes, LiveDocuments(read.shell));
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
    for (size_t cut = 0; cut < bytes.size(); cut += cut < 64 ? 1 : 997)
        damaged.emplace_back(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
    // A link to an atom the vehicle does not have.
    auto badLink = written.editor->vehicle;
    badLink.links[0].atomB = 2;
    VehicleRecord& live = written.editor->vehicle;
    std::swap(live, badLink);
    damaged.push_back(EncodeRecoveryCopy({VEHICLE_DOCUMENT, "v.vhx", ""}, LiveDocuments(written.shell)));
    std::swap(live, badLink);
    damaged.push_back(std::vector<uint8_t>(bytes.size(), 0x47));
    for (const auto& copy : damaged) {
        EXPECT_FALSE(DecodeRecoveryCopy(copy, LiveDocuments(read.shell))) << copy.size();
        EXPECT_TRUE(Regions(read.shell, VEHICLE_DOCUMENT) == before);
    }
}

class Recovery : public ::testing::Test {
protected:
    std::unique_ptr<test::FakeEditor> Run() {
        auto fake = std::make_unique<test::FakeEditor>();
        fake->platform.stateFolder = state.path.string();
        return fake;
    }
    void WaitForCopies(test::FakeEditor& fake) {
        if (fake.shell.recovery.writing.valid()) fake.shell.recovery.writing.wait();
    }
    test::TempFolder state;
};

TEST_F(Recovery, ACrashedRunsWorkIsOfferedAndComesBackUnsaved) {
    auto crashed = Run();
    Edit(*crashed);
    KeepRecoveryCopies(crashed->shell);
    WaitForCopies(*crashed);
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
    EXPECT_EQ(next->editor->texture.texels[77], 0);
    EXPECT_EQ(next->editor->objectPath, "/cars/truck.obx");
    EXPECT_TRUE(HasUnsavedChanges(next->shell, OBJECT_DOCUMENT));
    EXPECT_FALSE(HasUnsavedChanges(next->shell, TEXTURE_DOCUMENT));

    auto third = Run();  // what was answered is not asked again
    OfferRecovery(third->shell);
    EXPECT_TRUE(third->platform.questions.empty());
}

TEST_F(Recovery, NothingIsOfferedAfterANormalExitOrWhileTheRunLives) {
    auto running = Run();
    Edit(*running);
    KeepRecoveryCopies(running->shell);
    WaitForCopies(*running);
    auto other = Run();
    OfferRecovery(other->shell);
    EXPECT_TRUE(other->platform.questions.empty());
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
    const std::filesystem::path copy = std::filesystem::path(run->shell.recovery.folder) / "object.gvr";
    EXPECT_TRUE(std::filesystem::exists(copy));
    DocumentSaved(run->shell, OBJECT_DOCUMENT);
    KeepRecoveryCopies(run->shell);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace gv
