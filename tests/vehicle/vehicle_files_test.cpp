/*
 * Checks loading and saving of vehicles as binary VHX with two text side files, as text VHD, and
 * as VHC, which can be opened but not saved. The tests build a vehicle or raw file contents, write
 * them to a temporary folder, open the result and compare tables and messages. A refused open must
 * leave the target vehicle as it was, so the failure tests copy the record first and compare it
 * afterwards. A side file that is merely damaged is treated differently: the vehicle loads with
 * the entries that could be read, and a message gives their number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <tuple>

#include "formats/file_io.h"
#include "formats/scrambler.h"
#include "model/vec_math.h"
#include "model/message_texts.h"
#include "support/pipe_files.h"
#include "support/recording_messages.h"
#include "vehicle/vehicle_files.h"
#include "vehicle/vhd_format.h"
#include "vehicle/vhx_format.h"
#include "vehicle/vhx_side_files.h"
#include "vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Link;
using test::MakeVehicle;
using test::RecordingMessages;
using test::TempDir;

// Holds values that a format could easily lose: forces of 0 and exactly 1.0, high flag bits, and
// atoms without dirt triangles. The last atom's 1, -1 and 7 are raw steps of 1 / 65536, not units.
std::unique_ptr<VehicleRecord> FullVehicle() {
    auto v = MakeVehicle({{F(-40), F(10), F(-100)}, {F(40), F(10), F(-100)}, {F(-40), F(50), F(100)}, {1, -1, 7}},
                         {Link(0, 1), Link(1, 2, 30000), Link(2, 3, 0), Link(3, 0, 65536)});
    v->atoms[1].flags = 0xFFFFFE0Bu;
    v->atoms[2].radius = F(20);
    v->links[0].length = F(80);
    v->links[0].min = F(40);
    v->links[0].max = F(120);
    // This is far from the real distance between atoms 3 and 0, so a reader that measures the link
    // instead of taking the stored length gives a different value.
    v->links[3].length = 12345;
    v->atomFaceCount = 2;
    v->atomFaces[0] = {0, 1, 2};
    v->atomFaces[1] = {1, 2, 3};
    v->dirtTriangleCount = 3;
    v->dirtTriangles[0] = {F(16), F(16), F(80), F(16), F(16), F(80)};
    // The bare 3 is three steps of 1 / 65536, about 0.00005, which the text side file has to keep.
    v->dirtTriangles[1] = {F(1.5), 3, F(2), F(2), F(3), F(3)};
    v->dirtTriangles[2] = {F(100), F(100), F(120), F(100), F(100), F(120)};
    // Runs lie back to back in the table: atom 0 owns triangle 0 and atom 2 owns 1 and 2, which
    // adds up to the count of 3.
    v->atoms[0].dirtCount = 1;
    v->atoms[2].dirtStart = 1;
    v->atoms[2].dirtCount = 2;
    return v;
}

// Binary mode keeps the carriage returns that the tests compare. A file that cannot be opened
// gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// ASSERT_TRUE needs a function that returns void; on failure it leaves this helper, not the test
// that called it.
void WriteText(const std::string& path, const std::string& text) { ASSERT_TRUE(WriteFileAtomically(path, text)); }

TEST(VhxFormat, WritesScrambledAndReadsBothTags) {
    auto v = FullVehicle();
    const auto scrambled = EncodeVhx(*v);
    // An 8-byte header, two 4-byte counts, 20 bytes for each of 4 atoms and 24 for each of 4 links
    // make 192 bytes.
    ASSERT_EQ(scrambled.size(), 8u + 8 + 20 * 4 + 24 * 4);
    EXPECT_EQ(scrambled[3], VHX_SCRAMBLED);
    auto plain = EncodeVhx(*v, 0);
    // The comparison starts at byte 8 because the headers already differ in the tag at byte 3,
    // which would make the check pass by itself.
    EXPECT_NE(std::vector<uint8_t>(scrambled.begin() + 8, scrambled.end()),
              std::vector<uint8_t>(plain.begin() + 8, plain.end()));
    for (const auto& bytes : {scrambled, plain}) {
        auto back = std::make_unique<VehicleRecord>();
        back->currentAtom = 3;
        ASSERT_TRUE(ReadVhx(bytes, *back));
        EXPECT_EQ(back->atomCount, 4);
        EXPECT_EQ(back->atoms[1], v->atoms[1]);
        EXPECT_EQ(back->links[3], v->links[3]);  // force 1.0 is not measured here
        EXPECT_EQ(back->currentAtom, 3);         // selection left as it was
    }
}

TEST(VhxFormat, BadPayloadsChangeNothing) {
    // The plain form lets single bytes be changed at known offsets: the header at 0, the atom
    // count at 8, atoms from 12, the link count at 92 and link 0 from 96.
    const auto good = EncodeVhx(*FullVehicle(), 0);
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    auto shortPayload = good;
    shortPayload[4] = 20;  // counts need more than 20 bytes
    auto pastEnd = good;
    // The payload size is 184; a 1 in the second byte of this little-endian field makes it 184 +
    // 256 = 440, more than the file holds.
    pastEnd[5] = 1;
    auto badLink = good;
    badLink[8 + 4 + 80 + 4] = 9;  // link 0 names atom 9
    auto badSecondAtom = good;
    // Valid indices are 0 to 3, so 4 catches a range check that is off by one.
    badSecondAtom[8 + 4 + 80 + 4 + 4] = 4;  // link 0's second atom is the atom count
    auto negative = good;
    // Byte 11 is the top byte of the atom count, so 0x80 sets its sign bit.
    negative[11] = 0x80;
    for (const auto& bytes : {wrongMagic, shortPayload, pastEnd, badLink, badSecondAtom, negative}) {
        auto v = MakeVehicle({{1, 2, 3}});
        const VehicleRecord before = *v;
        EXPECT_FALSE(ReadVhx(bytes, *v));
        EXPECT_TRUE(test::SameTables(before, *v));
    }
    // Every cut, from no bytes to one short of the full 192, must be refused with the vehicle
    // unchanged.
    for (size_t length = 0; length < good.size(); ++length) {
        auto v = MakeVehicle({{1, 2, 3}});
        const VehicleRecord before = *v;
        EXPECT_FALSE(ReadVhx(std::span(good.data(), length), *v)) << length;
        EXPECT_TRUE(test::SameTables(before, *v));
    }
}

TEST(VehicleFiles, VhxWithSideFilesRoundTripsEveryTable) {
    TempDir dir("vhx_round");
    auto v = FullVehicle();
    RecordingMessages messages;
    const std::string path = dir.File("Truck.vhx");
    // The VHX payload holds atoms and links alone; dirt triangles go to the .crk file and atom
    // faces to the .atf file beside it, under the same base name.
    ASSERT_TRUE(SaveVehicleAs(path, *v, messages));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Truck.crk")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Truck.atf")));
    auto back = MakeVehicle({{9, 9, 9}});
    ASSERT_EQ(OpenVehicle(path, *back, messages), VehicleFileResult::LOADED);
    EXPECT_TRUE(test::SameTables(*v, *back));
    EXPECT_TRUE(messages.Silent());
}

TEST(VehicleFiles, VhdRoundTripsAtomsAndLinks) {
    TempDir dir("vhd_round");
    auto v = FullVehicle();
    // VHD carries no faces or dirt triangles, so the expected vehicle must have none, and no runs
    // that refer to them.
    v->atomFaceCount = 0;
    v->dirtTriangleCount = 0;
    v->atoms[0].dirtCount = v->atoms[2].dirtCount = v->atoms[2].dirtStart = 0;
    // A force of exactly 1.0 is measured on reading: store what it will get.
    v->links[3].length = VecLength(VecSub(AtomPosition(v->atoms[0]), AtomPosition(v->atoms[3])));
    // Measuring also sets the range, from 0 to one and a half times the length; the shift rounds
    // the half down.
    v->links[3].min = 0;
    v->links[3].max = v->links[3].length + (v->links[3].length >> 1);
    // SameTables compares the selection too, and the opened vehicle has its first atom and link
    // selected.
    v->currentAtom = v->currentLink = 0;
    RecordingMessages messages;
    ASSERT_TRUE(SaveVehicleAs(dir.File("a.VHD"), *v, messages));
    // The target has faces and dirt triangles, which the open must clear although a VHD file does
    // not mention them.
    auto back = FullVehicle();
    ASSERT_EQ(OpenVehicle(dir.File("a.VHD"), *back, messages), VehicleFileResult::LOADED);
    EXPECT_TRUE(test::SameTables(*v, *back));
}

TEST(VehicleFiles, EmptyTablesReplaceStaleSideFilesAndMakeNoNewOnes) {
    TempDir dir("vhx_sides");
    RecordingMessages messages;
    auto v = FullVehicle();
    const std::string path = dir.File("v.vhx");
    // This save puts filled side files on disk for the next one to replace.
    ASSERT_TRUE(WriteVhx(path, *v, messages));
    // Every dirt triangle and atom face deleted: the next open must not bring them back.
    v->dirtTriangleCount = v->atomFaceCount = 0;
    // The runs are reset along with the count, or atoms would still claim triangles that are gone.
    v->atoms[0].dirtCount = v->atoms[2].dirtCount = v->atoms[2].dirtStart = 0;
    ASSERT_TRUE(WriteVhx(path, *v, messages));
    // The dirt file gives the atom count and then each atom's number of triangles, so four atoms
    // without any still take five lines.
    EXPECT_EQ(ReadText(dir.File("v.crk")), "4\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(ReadText(dir.File("v.atf")), "0\r\n");
    auto back = FullVehicle();
    ASSERT_EQ(OpenVehicle(path, *back, messages), VehicleFileResult::LOADED);
    EXPECT_TRUE(test::SameTables(*v, *back));

    ASSERT_TRUE(WriteVhx(dir.File("new.vhx"), *v, messages));
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.crk")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.atf")));
    EXPECT_TRUE(messages.Silent());
}

// Files that hold one entry more than a table: the count for the binary and
// text vehicles, the entries themselves for the side files.
std::vector<uint8_t> VhxWithCounts(int32_t atoms, int32_t links) {
    ByteWriter payload;
    payload.I32(atoms);
    for (int32_t i = 0; i < atoms * 5; ++i) payload.I32(0);
    payload.I32(links);
    for (int32_t i = 0; i < links * 6; ++i) payload.I32(0);
    ByteWriter file;
    file.Text("VHX");
    // Tag 0 marks a plain payload, so the bytes need no scrambling.
    file.U8(0);
    file.U32(uint32_t(payload.bytes.size()));
    file.Bytes(payload.bytes);
    return file.bytes;
}

std::string VhdWithCounts(int32_t atoms, int32_t links) {
    std::string text = std::to_string(atoms) + "\r\n";
    for (int32_t i = 0; i < atoms; ++i) text += "0 0 0  0 0\r\n";
    text += std::to_string(links) + "\r\n";
    for (int32_t i = 0; i < links; ++i) text += "0 0 0 0 0 0\r\n";
    return text;
}

// The vectors value-initialise their elements, so all fields are zero and links name atom 0.
std::vector<uint8_t> VhcWithCounts(int32_t atoms, int32_t links) {
    return test::MakeVhc(std::vector<test::VhcAtom>(size_t(atoms)), std::vector<test::VhcLink>(size_t(links)), {});
}

TEST(VehicleFiles, OverCapacityFilesAreRefusedByName) {
    TempDir dir("capacity");
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    auto text = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    // Each file breaks one limit by exactly one: 201 atoms, or 501 links with the single atom they
    // refer to.
    const Case cases[] = {
        {"a.vhx", VhxWithCounts(MAX_ATOMS + 1, 0), "Too many atoms (limit 200)."},
        {"l.vhx", VhxWithCounts(1, MAX_LINKS + 1), "Too many links (limit 500)."},
        {"a.vhd", text(VhdWithCounts(MAX_ATOMS + 1, 0)), "Too many atoms (limit 200)."},
        {"l.vhd", text(VhdWithCounts(1, MAX_LINKS + 1)), "Too many links (limit 500)."},
        {"a.vhc", VhcWithCounts(MAX_ATOMS + 1, 0), "Too many atoms (limit 200)."},
        {"l.vhc", VhcWithCounts(1, MAX_LINKS + 1), "Too many links (limit 500)."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(dir.File(c.name), c.bytes));
        RecordingMessages messages;
        auto v = FullVehicle();
        const VehicleRecord before = *v;
        EXPECT_EQ(OpenVehicle(dir.File(c.name), *v, messages), VehicleFileResult::FAILED) << c.name;
        // Comparing the whole list also rules out a second, more general message.
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(test::SameTables(before, *v)) << c.name;
    }
    // At the capacities themselves every file opens.
    for (const auto& [name, bytes] : {std::pair{"full.vhx", VhxWithCounts(MAX_ATOMS, MAX_LINKS)},
                                      std::pair{"full.vhd", text(VhdWithCounts(MAX_ATOMS, MAX_LINKS))},
                                      std::pair{"full.vhc", VhcWithCounts(MAX_ATOMS, MAX_LINKS)}}) {
        ASSERT_TRUE(WriteFileAtomically(dir.File(name), bytes));
        RecordingMessages messages;
        auto v = std::make_unique<VehicleRecord>();
        EXPECT_EQ(OpenVehicle(dir.File(name), *v, messages), VehicleFileResult::LOADED) << name;
        EXPECT_EQ(v->linkCount, MAX_LINKS) << name;
    }
}

TEST(VehicleFiles, SideFilesPastTheirTablesRefuseTheOpen) {
    TempDir dir("side_capacity");
    const std::string path = dir.File("t.vhx");
    RecordingMessages written;
    ASSERT_TRUE(WriteVhx(path, *FullVehicle(), written));
    // One atom claims 101 triangles, and the loop's <= writes all 101 lines, so the file is
    // refused for its size and not for missing lines.
    std::string dirt = "1\r\n101\r\n";
    for (int k = 0; k <= MAX_DIRT_TRIANGLES; ++k) dirt += "1 1 1 1 1 1\r\n";
    std::string faces = "101\r\n";
    for (int k = 0; k <= MAX_ATOM_FACES; ++k) faces += "0 1 2\r\n";
    const std::string goodDirt = ReadText(dir.File("t.crk"));
    for (const auto& [side, text, message] :
         {std::tuple{"t.crk", dirt, "Too many dirt triangles (limit 100)."},
          std::tuple{"t.atf", faces, "Too many atom faces (limit 100)."}}) {
        // Restores the dirt file that the first round overwrote; otherwise the second round would
        // meet that error instead of the one about atom faces.
        WriteText(dir.File("t.crk"), goodDirt);
        WriteText(dir.File(side), text);
        RecordingMessages messages;
        auto v = MakeVehicle({{3, 3, 3}});
        const VehicleRecord before = *v;
        EXPECT_EQ(OpenVehicle(path, *v, messages), VehicleFileResult::FAILED);
        EXPECT_EQ(messages.shown, std::vector<std::string>{message});
        // The .vhx itself is good, yet its atoms and links must not reach the vehicle when a side
        // file is refused.
        EXPECT_TRUE(test::SameTables(before, *v));
    }
}

TEST(VehicleFiles, DispatchAndFailures) {
    TempDir dir("dispatch");
    RecordingMessages messages;
    auto v = FullVehicle();
    const VehicleRecord before = *v;
    // No car.obj exists here, so the message shows that the type is judged by name before the file
    // is looked for.
    EXPECT_EQ(OpenVehicle(dir.File("car.obj"), *v, messages), VehicleFileResult::UNSUPPORTED);
    EXPECT_EQ(OpenVehicle(dir.File("missing.vhx"), *v, messages), VehicleFileResult::FAILED);
    EXPECT_FALSE(SaveVehicleAs(dir.File("car.vhc"), *v, messages));
    EXPECT_FALSE(SaveVehicleAs(dir.File("no/such/folder/car.vhd"), *v, messages));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Unsupported file type.", "Cannot load file.",
                                                        "Unsupported file type.", "Cannot write file."}));
    EXPECT_TRUE(test::SameTables(before, *v));

    // A pipe, as the vehicle or as a side file, is refused without waiting on it.
    test::MakePipe(dir.File("pipe.vhd"));
    // A complete save comes first, then the real dirt file is swapped for a pipe, so the side file
    // alone is at fault.
    ASSERT_TRUE(SaveVehicleAs(dir.File("side.vhx"), before, messages));
    std::filesystem::remove(dir.File("side.crk"));
    test::MakePipe(dir.File("side.crk"));
    for (const std::string& path : {dir.File("pipe.vhd"), dir.File("side.vhx")}) {
        // Drops the texts of earlier calls, so each path is checked against its own message.
        messages = {};
        const auto result = test::WithoutWaitingOn(path, [&] { return OpenVehicle(path, *v, messages); });
        EXPECT_EQ(result, VehicleFileResult::FAILED) << path;
        EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_REGULAR_FILE}) << path;
        EXPECT_TRUE(test::SameTables(before, *v));
    }

    // A vehicle named on the command line is read as VHX whatever its name.
    ASSERT_TRUE(WriteFileAtomically(dir.File("car.bin"), EncodeVhx(before)));
    auto loaded = std::make_unique<VehicleRecord>();
    EXPECT_TRUE(LoadVhxFile(dir.File("car.bin"), *loaded, messages));
    EXPECT_EQ(loaded->atomCount, 4);
}

TEST(VehicleFiles, DamagedSideFilesOpenTheVehicleAndSaySo) {
    TempDir dir("damaged_sides");
    RecordingMessages written;
    const std::string path = dir.File("t.vhx");
    auto full = FullVehicle();
    ASSERT_TRUE(WriteVhx(path, *full, written));
    // Atom 2's second triangle cut short (the blank line before it is no damage).
    WriteText(dir.File("t.crk"), "4\r\n1\r\n16 16 80 16 16 80\r\n0\r\n2\r\n1.5 0 2 2 3 3\r\n\r\n2 2\r\n0\r\n");
    // Two faces are announced, but the second line has two of its three atoms, so one face is
    // read.
    WriteText(dir.File("t.atf"), "2\r\n0 1 2\r\n1 2\r\n");
    RecordingMessages messages;
    auto v = MakeVehicle({{3, 3, 3}});
    ASSERT_EQ(OpenVehicle(path, *v, messages), VehicleFileResult::LOADED);
    // The total is what the runs announce, 1 + 0 + 2 + 0 = 3, not the number of lines found.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Dirt triangles file is damaged: 2 of 3 read.",
                                                        "Atom faces file is damaged: 1 of 2 read."}));
    EXPECT_EQ(v->atomCount, 4);
    EXPECT_EQ(v->links[2], full->links[2]);
    EXPECT_EQ(v->dirtTriangleCount, 2);
    // The run is cut to the one triangle that was read, so it cannot reach past the table's count
    // of 2.
    EXPECT_EQ(v->atoms[2].dirtCount, 1);
    EXPECT_EQ(v->atomFaceCount, 1);
}

TEST(VehicleFiles, EveryCutOfASideFileStillOpensTheVehicle) {
    TempDir dir("cut_sides");
    RecordingMessages written;
    const std::string path = dir.File("t.vhx");
    auto full = FullVehicle();
    ASSERT_TRUE(WriteVhx(path, *full, written));
    const std::string dirt = ReadText(dir.File("t.crk"));
    const std::string faces = ReadText(dir.File("t.atf"));
    // With a fixed seed std::mt19937 gives the same noise on each run, so a failure can be
    // repeated.
    std::mt19937 random(8);
    // Every cut of each side file and some noise: the atoms and links always
    // load, with at most one message, which names the damage or a capacity.
    for (int file = 0; file < 2; ++file) {
        const std::string& whole = file == 0 ? dirt : faces;
        const std::string side = dir.File(file == 0 ? "t.crk" : "t.atf");
        // Lengths up to the file's size are cuts, the last of them the undamaged file; the 200
        // beyond it are rounds of noise.
        for (size_t length = 0; length <= whole.size() + 200; ++length) {
            std::string text = whole.substr(0, length);
            if (length > whole.size()) {
                text = whole;
                // A changed digit can turn a count into one past a table's limit, which is why a
                // refused load is accepted below.
                for (int k = 0; k < 3; ++k) text[random() % text.size()] = char(random());
            }
            WriteText(side, text);
            RecordingMessages messages;
            auto v = MakeVehicle({{3, 3, 3}});
            const VehicleRecord before = *v;
            const bool loaded = LoadVhxFile(path, *v, messages);
            // The other side file is whole, so it adds no message of its own.
            ASSERT_LE(messages.shown.size(), 1u) << length;
            const std::string said = messages.shown.empty() ? "" : messages.shown[0];
            if (loaded) {
                EXPECT_EQ(v->atomCount, full->atomCount) << length;
                EXPECT_EQ(v->links[3], full->links[3]) << length;
                EXPECT_TRUE(said.empty() || said.find(" file is damaged: ") != std::string::npos) << said;
            } else {
                EXPECT_TRUE(test::SameTables(before, *v)) << length;
                // Searching backwards from position 0 can match only at the start, so the text has
                // to begin with these words.
                EXPECT_EQ(said.rfind("Too many ", 0), 0u) << said;
            }
        }
        // Puts the good file back, so the second pass tests damage to the atom faces alone.
        WriteText(side, whole);
    }
}

}  // namespace
}  // namespace gv
