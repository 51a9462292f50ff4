/*
 * Checks the text forms of a vehicle: decimals for fixed-point numbers, the main file with atoms
 * and links, and two side files with dirt triangles and atom faces. Most tests encode a record,
 * read the text into another record and compare the tables. ReadVhd takes a whole file or changes
 * nothing, while the side file readers keep the entries before the damage and report it in
 * SideFileRead. Side files carry no atom positions and are cut to the vehicle's atom count, so the
 * atoms have to be in place before they are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "vehicle/decimal_text.h"
#include "vehicle/vhd_format.h"
#include "vehicle/vhx_side_files.h"
#include "vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Link;
using test::MakeVehicle;

// The span points into the string and owns nothing. A temporary string is fine inside one call
// expression, as in the truncation test, but a span kept longer would dangle.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Entries dropped because they don't fit the vehicle's atoms set neither flag, so a clean read can
// still hold fewer entries than the file announced.
bool Clean(const SideFileRead& read) { return !read.damaged && !read.tooMany; }

// Awkward values on purpose: one unit, negative fractions, the extremes.
std::unique_ptr<VehicleRecord> AwkwardVehicle() {
    // The forces cover a spring (3), a zero-force link and a rigid one. None is exactly 65536,
    // because ReadVhd measures such a link and would overwrite its stored length and limits.
    auto v = MakeVehicle({{1, -1, F(-40.75)}, {INT32_MAX, INT32_MIN, 0}, {F(45), F(20), F(65)}},
                         {Link(0, 1, 3), Link(1, 2, 0), Link(2, 0, 0x100000)});
    v->atoms[0].radius = 12345;
    v->atoms[1].flags = 0x8000000Bu;
    v->links[0].length = 77777;
    v->links[0].min = -3;
    v->links[0].max = INT32_MAX;
    v->links[2].length = F(1.5);
    return v;
}

TEST(DecimalText, WritesFormatDecimalsAndMoreOnlyWhereNeeded) {
    EXPECT_EQ(FixedDecimal(F(16), 6), "16.000000");
    EXPECT_EQ(FixedDecimal(F(-0.5), 3), "-0.500");
    // One unit is 0.00001526. Six decimals give 0.000015, which is 0.983 units and becomes 0 when
    // cut; 0.0000153 is 1.003 units and still reads as 1. Hence the seventh decimal.
    EXPECT_EQ(FixedDecimal(1, 6), "0.0000153");
    for (Fixed16 value : {1, -1, 12345, -77777, INT32_MAX, INT32_MIN, F(80)}) {
        for (int decimals : {3, 6}) {
            Fixed16 back = 0;
            const std::string text = FixedDecimal(value, decimals);
            FieldScanner scanner(text);
            ASSERT_TRUE(scanner.Fixed(back));
            EXPECT_EQ(back, value) << decimals;
        }
    }
}

TEST(DecimalText, LinesAreCutNeverSplit) {
    const std::string text = std::string(400, '7') + "\r\n12\n";
    TextLines lines(text);
    std::string_view line;
    ASSERT_TRUE(lines.Next(line));
    // The rest of the 400 characters is thrown away up to the line end. If it came back as a
    // further line, every later entry would be read one place off.
    EXPECT_EQ(line.size(), MAX_SIDE_LINE);
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, "12");
    EXPECT_FALSE(lines.Next(line));
}

TEST(VhdFormat, RoundTripRestoresAtomsAndLinks) {
    auto v = AwkwardVehicle();
    const std::string text = EncodeVhd(*v);
    EXPECT_EQ(text.substr(0, 3), "3\r\n");
    // The radius 12345 is 12345 / 65536 = 0.188370, and 0.188370 * 65536 = 12345.02, so six
    // decimals are enough here.
    EXPECT_NE(text.find("  0.188370"), std::string::npos);  // two blanks before the radius
    auto back = std::make_unique<VehicleRecord>();
    ASSERT_TRUE(ReadVhd(Bytes(text), *back));
    EXPECT_TRUE(test::SameTables(*v, *back)) << text;
}

TEST(VhdFormat, LinkOfForceOneIsMeasured) {
    // The atoms lie at (0, 0, 0) and (3, 4, 0), a distance of 5. Force 65536 makes the reader
    // ignore the three zeros and set length 5, min 0 and max 1.5 * 5 = 7.5.
    const std::string text = "2\n0 0 0  0 0\n3.0 4.0 0  0 0\n1\n0 1 65536 0 0 0\n";
    auto v = std::make_unique<VehicleRecord>();
    // The format has no dirt runs, so a count left from the earlier vehicle has to be cleared, or
    // it would refer to triangles that don't belong to the new atoms.
    v->atoms[1].dirtCount = 4;
    ASSERT_TRUE(ReadVhd(Bytes(text), *v));
    EXPECT_EQ(v->links[0].length, F(5));
    EXPECT_EQ(v->links[0].min, 0);
    EXPECT_EQ(v->links[0].max, F(7.5));
    EXPECT_EQ(v->atoms[1].dirtCount, 0);
}

TEST(VhdFormat, BadFilesChangeNothing) {
    const char* cases[] = {
        "",                                        // no count
        "-1\n",                                    // negative count
        "-1\n0\n",
        "1\n0 0 0 0 0\n1\n1 0 5 0 0 0\n",          // link from a missing atom
        "201\n",                                   // past the capacity
        "1\n0 0 0 0\n",                            // atom line short
        "1\n0 0 nan 0 0\n0\n",                     // not a number we keep
        "1\n0 0 inf 0 0\n0\n",
        "1\n0 0 0 0 0\n1\n0 1 5 0 0 0\n",          // link to a missing atom
        "1\n0 0 0 0 0\n1\n0 0 99999999999 0 0 0\n", // force does not fit
    };
    for (const char* text : cases) {
        auto v = AwkwardVehicle();
        // A full copy taken before the read. Several cases fail only at the last line, after good
        // atoms have been parsed, so the reader can't write into the record as it goes.
        const VehicleRecord before = *v;
        EXPECT_FALSE(ReadVhd(Bytes(text), *v)) << text;
        EXPECT_TRUE(test::SameTables(before, *v)) << text;
    }
}

TEST(VhdFormat, EveryTruncationAndRandomTextNeverChangesOnFailure) {
    const std::string text = EncodeVhd(*AwkwardVehicle());
    auto original = MakeVehicle({{5, 5, 5}});
    for (size_t length = 0; length < text.size(); ++length) {
        auto v = std::make_unique<VehicleRecord>(*original);
        // Some cuts still leave a valid file, such as one that loses only the final line end, so
        // success is allowed and only a failed read is checked.
        if (!ReadVhd(Bytes(text.substr(0, length)), *v)) {
            EXPECT_TRUE(test::SameTables(*original, *v)) << length;
        }
    }
    // The fixed seed gives the same 2000 damaged texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string noisy = text;
        for (int k = 0; k < 3; ++k) noisy[random() % noisy.size()] = char(random());
        auto v = std::make_unique<VehicleRecord>(*original);
        if (!ReadVhd(Bytes(noisy), *v)) {
            EXPECT_TRUE(test::SameTables(*original, *v));
        }
    }
}

TEST(SideFiles, DirtRunsAndAtomFacesRoundTrip) {
    auto v = MakeVehicle({{}, {}, {}});
    v->dirtTriangleCount = 3;
    v->dirtTriangles[0] = {F(16), F(16), F(80), F(16), F(16), F(80)};
    v->dirtTriangles[1] = {1, -1, F(0.125), 3, 4, 5};
    v->dirtTriangles[2] = {F(200), F(10), F(210), F(10), F(200), F(20)};
    v->atoms[0].dirtCount = 2;
    // The last two values are dirtStart 2 and dirtCount 1: atom 0 owns triangles 0 and 1, atom 1
    // none, atom 2 the third. The file stores only run lengths, so the reader has to rebuild the
    // starts by adding them up.
    v->atoms[2] = {0, 0, 0, 0, 0, 2, 1};
    v->atomFaceCount = 2;
    v->atomFaces[0] = {0, 1, 2};
    v->atomFaces[1] = {2, 1, 0};

    auto back = MakeVehicle({{}, {}, {}});
    ASSERT_TRUE(Clean(ReadDirtSideFile(EncodeDirtSideFile(*v), *back)));
    ASSERT_TRUE(Clean(ReadAtomFaceSideFile(EncodeAtomFaceSideFile(*v), *back)));
    EXPECT_TRUE(test::SameTables(*v, *back));
    EXPECT_EQ(EncodeAtomFaceSideFile(*v), "2\r\n0 1 2\r\n2 1 0\r\n");
}

TEST(SideFiles, CountsAreCutToTheVehicle) {
    auto v = MakeVehicle({{}, {}});
    // Three atoms announced for a vehicle of two; atom 1's second line fits.
    ASSERT_TRUE(Clean(ReadDirtSideFile("3\r\n0\r\n1\r\n1 2 3 4 5 6\r\n1\r\n9 9 9 9 9 9\r\n", *v)));
    // Atom 0 has an empty run and atom 1 one triangle, so atom 1 starts at 0. The run of nines
    // belongs to a third atom and must leave no trace.
    EXPECT_EQ(v->dirtTriangleCount, 1);
    EXPECT_EQ(v->atoms[1].dirtStart, 0);
    EXPECT_EQ(v->atoms[1].dirtCount, 1);
    EXPECT_EQ(v->dirtTriangles[0].s2, F(5));

    // A face naming atom 2 (= the atom count) is dropped; the next takes its slot.
    ASSERT_TRUE(Clean(ReadAtomFaceSideFile("3\r\n0 1 2\r\n1 0 1\r\n-1 0 1\r\n", *v)));
    EXPECT_EQ(v->atomFaceCount, 1);
    EXPECT_EQ(v->atomFaces[0], (AtomFace{1, 0, 1}));
}

std::string DirtFile(int triangles) {
    // Two atoms are announced: the first gets all the triangles, the second the closing run of 0.
    std::string dirt = "2\r\n" + std::to_string(triangles) + "\r\n";
    for (int k = 0; k < triangles; ++k) dirt += "1 1 1 1 1 1\r\n";
    return dirt + "0\r\n";
}

std::string AtomFaceFile(int faces) {
    std::string text = std::to_string(faces) + "\r\n";
    for (int k = 0; k < faces; ++k) text += "0 1 2\r\n";
    return text;
}

TEST(SideFiles, FullTablesReadAndOneMoreIsTooMany) {
    auto v = MakeVehicle({{}, {}, {}});
    EXPECT_TRUE(Clean(ReadDirtSideFile(DirtFile(MAX_DIRT_TRIANGLES), *v)));
    EXPECT_EQ(v->atoms[0].dirtCount, MAX_DIRT_TRIANGLES);
    EXPECT_TRUE(Clean(ReadAtomFaceSideFile(AtomFaceFile(MAX_ATOM_FACES), *v)));
    EXPECT_EQ(v->atomFaceCount, MAX_ATOM_FACES);

    v = MakeVehicle({{}, {}, {}});
    EXPECT_TRUE(ReadDirtSideFile(DirtFile(MAX_DIRT_TRIANGLES + 1), *v).tooMany);
    EXPECT_TRUE(ReadAtomFaceSideFile(AtomFaceFile(MAX_ATOM_FACES + 1), *v).tooMany);
    // Faces dropped for naming a missing atom take no room.
    v = MakeVehicle({{}, {}, {}});
    EXPECT_TRUE(Clean(ReadAtomFaceSideFile(AtomFaceFile(MAX_ATOM_FACES) + "0 1 3\r\n", *v)));
}

// Blank lines, with CR LF or LF alone, white space only, first, between the
// entries or last, are no entries: the file reads as if they were not there.
TEST(SideFiles, BlankLinesAreNoDamage) {
    // Each text holds the same two runs of one triangle, so atom 1 has to start at triangle 1 and
    // the last number read has to be 12.
    const char* const dirt[] = {
        "\r\n2\r\n1\r\n1 2 3 4 5 6\r\n1\r\n7 8 9 10 11 12\r\n",
        "2\r\n\r\n1\r\n\n1 2 3 4 5 6\r\n \t\r\n1\r\n\r\n\r\n7 8 9 10 11 12\r\n",
        "2\n1\n1 2 3 4 5 6\n1\n7 8 9 10 11 12\n\n",
        "2\r\n1\r\n1 2 3 4 5 6\r\n1\r\n7 8 9 10 11 12\r\n\r\n",
    };
    for (const char* text : dirt) {
        auto v = MakeVehicle({{}, {}});
        EXPECT_TRUE(Clean(ReadDirtSideFile(text, *v))) << text;
        EXPECT_EQ(v->dirtTriangleCount, 2) << text;
        EXPECT_EQ(v->atoms[1].dirtStart, 1) << text;
        EXPECT_EQ(v->dirtTriangles[1].t2, F(12)) << text;
    }
    const char* const faces[] = {
        "\r\n2\r\n0 1 1\r\n1 0 0\r\n",
        "2\r\n\r\n0 1 1\r\n  \r\n1 0 0\r\n\r\n",
        "2\n\n0 1 1\n1 0 0\n\n",
    };
    for (const char* text : faces) {
        auto v = MakeVehicle({{}, {}});
        EXPECT_TRUE(Clean(ReadAtomFaceSideFile(text, *v))) << text;
        EXPECT_EQ(v->atomFaceCount, 2) << text;
        EXPECT_EQ(v->atomFaces[1], (AtomFace{1, 0, 0})) << text;
    }
    // With blank lines alone there isn't even a count, yet this reads as empty tables, unlike
    // ReadVhd, which refuses a text without a count.
    for (const char* text : {"\r\n", "\n\n", " \r\n\r\n"}) {
        auto v = MakeVehicle({{}, {}});
        EXPECT_TRUE(Clean(ReadDirtSideFile(text, *v)));
        EXPECT_TRUE(Clean(ReadAtomFaceSideFile(text, *v)));
        EXPECT_EQ(v->dirtTriangleCount + v->atomFaceCount, 0);
    }
}

TEST(SideFiles, DamagedLinesKeepWhatCameBefore) {
    struct Case {
        const char* text;
        // For dirt, announced adds up the run lengths met so far, not the atoms: runs of 1 and 3
        // give 4, even if only two triangles could be read.
        int64_t read, announced;
        int32_t firstAtomRun;
    };
    const Case dirt[] = {
        {"x\r\n", 0, 0, 0},
        {"-2\r\n", 0, 0, 0},
        {"1\r\n", 0, 0, 0},
        {"1\r\n1\r\n1 2 3 4 5\r\n", 0, 1, 0},
        {"1\r\n-1\r\n", 0, 0, 0},
        {"2\r\n2\r\n1 1 1 1 1 1\r\n\r\n1\r\n2 2 2 2 2 2\r\n", 1, 2, 1},
        {"2\r\n1\r\n1 1 1 1 1 1\r\n3\r\n2 2 2 2 2 2\r\n", 2, 4, 1},
    };
    for (const Case& c : dirt) {
        auto v = MakeVehicle({{}, {}});
        const SideFileRead read = ReadDirtSideFile(c.text, *v);
        EXPECT_TRUE(read.damaged && !read.tooMany) << c.text;
        EXPECT_EQ(read.read, c.read) << c.text;
        EXPECT_EQ(read.announced, c.announced) << c.text;
        EXPECT_EQ(v->dirtTriangleCount, c.read) << c.text;
        // The run is cut to the triangles really read: an atom that announces 2 and delivers 1
        // ends with a count of 1, so it never reaches past the table.
        EXPECT_EQ(v->atoms[0].dirtCount, c.firstAtomRun) << c.text;
    }
    // A face dropped for a missing atom also leaves the announced number. The last case announces
    // 3, drops the face naming atom 5 and ends early, which gives 1 read of 2.
    const Case faces[] = {
        {"2\r\n0 1 1\r\n", 1, 2, 0},
        {"1\r\n0 1\r\n", 0, 1, 0},
        {"-1\r\n", 0, 0, 0},
        {"3\r\n0 1 1\r\n0 5 1\r\n\r\n", 1, 2, 0},
    };
    for (const Case& c : faces) {
        auto v = MakeVehicle({{}, {}});
        const SideFileRead read = ReadAtomFaceSideFile(c.text, *v);
        EXPECT_TRUE(read.damaged && !read.tooMany) << c.text;
        EXPECT_EQ(read.read, c.read) << c.text;
        EXPECT_EQ(read.announced, c.announced) << c.text;
        EXPECT_EQ(v->atomFaceCount, c.read) << c.text;
    }
}

TEST(SideFiles, PathReplacesTheLastThreeCharacters) {
    EXPECT_EQ(SideFilePath("cars/Truck.VHX", "crk"), "cars/Truck.crk");
    // A name shorter than three characters is replaced whole. The function counts characters and
    // does not look for a dot.
    EXPECT_EQ(SideFilePath("ab", "atf"), "atf");
}

}  // namespace
}  // namespace gv
