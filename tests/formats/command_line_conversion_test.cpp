/*
 * Follows a command-line argument from its text to a converted file: splitting off a leading
 * keyword such as 2geo:, sorting plain arguments into vehicle, texture and object paths, telling a
 * file's kind from its first bytes, and converting it under its own name. The conversion tests
 * build a small object in memory, put it in a scratch folder and compare the bytes on disk with
 * what the encoders give. A message recorder goes into the calls, so what the user is told is
 * checked along with the result. Where a conversion is refused, the file has to keep its old
 * bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "formats/conversion_keywords.h"
#include "formats/file_io.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/object_builders.h"
#include "formats/object_conversion.h"
#include "formats/object_formats.h"
#include "formats/obx_format.h"
#include "formats/startup_files.h"
#include "model/message_texts.h"
#include "support/pipe_files.h"

namespace gv {
namespace {

using test::RecordingMessages;

TEST(ConversionKeywords, CountOnlyAtTheStartWithOneSeparator) {
    struct Case {
        const char* argument;
        // Empty for an argument that is no conversion request and is left to be read as a plain
        // file name.
        std::optional<ConversionKeyword> keyword;
        const char* path;
    };
    // The keyword is matched without regard to case and must be followed by the end of the
    // argument or by one of ':', '=' and ';'. So "2Bmx;t.pcx" splits into TO_BMX and "t.pcx",
    // while "2pngs.pcx" has an 's' after 2png and stays a file name. A bare "2geo" and "2geo:" are
    // both requests, with an empty path.
    const Case cases[] = {
        {"2geo:C:\\Cars\\Body.OBX", ConversionKeyword::TO_GEO, "C:\\Cars\\Body.OBX"},
        {"2OBX=Car.geo", ConversionKeyword::TO_OBX, "Car.geo"},
        {"2pcx:t.bmx", ConversionKeyword::TO_PCX, "t.bmx"},
        {"2Bmx;t.pcx", ConversionKeyword::TO_BMX, "t.pcx"},
        {"2GLB:Car.obx", ConversionKeyword::TO_GLB, "Car.obx"},
        {"2obj=car.geo", ConversionKeyword::TO_OBJ, "car.geo"},
        {"2png:t.bmx", ConversionKeyword::TO_PNG, "t.bmx"},
        {"2pngs.pcx", std::nullopt, ""},
        {"2geo", ConversionKeyword::TO_GEO, ""},
        {"2geo:", ConversionKeyword::TO_GEO, ""},
        {"cars/2obx:body.geo", std::nullopt, ""},
        {"my2geo:x", std::nullopt, ""},
        {"2geometry.geo", std::nullopt, ""},
        {"2geo.obx", std::nullopt, ""},
        {"2obx_old.geo", std::nullopt, ""},
        {"2obx/x.geo", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto request = ParseConversionKeyword(c.argument);
        // Stops the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(request.has_value(), c.keyword.has_value()) << c.argument;
        if (!request) continue;
        EXPECT_EQ(request->keyword, *c.keyword) << c.argument;
        EXPECT_EQ(request->path, c.path);
    }
}

TEST(StartupFiles, ClassifiesPlainArgumentsByExtension) {
    // Of several arguments of one kind the last wins: rig.vhx gives way to pcx_in_name.vhd,
    // paint.PCX to old.acx, and Body.GEO, wheel.obx and vhx.pcx.3ds to Noext. The names with a
    // misleading "pcx" or "vhx" inside show that the final extension decides. The keyword argument
    // and the option are passed over.
    const std::vector<std::string> args{"Body.GEO", "paint.PCX", "rig.vhx", "2geo:skip.obx", "--info",
                                        "pcx_in_name.vhd", "old.acx", "wheel.obx", "vhx.pcx.3ds", "Noext"};
    const StartupFiles files = ClassifyStartupArguments(args);
    EXPECT_EQ(files.vehiclePath, "pcx_in_name.vhd");
    EXPECT_EQ(files.texturePath, "old.acx");
    EXPECT_EQ(files.objectPath, "Noext");
    EXPECT_EQ(ClassifyStartupArguments(std::vector<std::string>{"Body.GEO", "x.bmx"}).objectPath, "Body.GEO");
    // A vehicle alone must not also be taken as the object.
    EXPECT_EQ(ClassifyStartupArguments(std::vector<std::string>{"body.vhx"}).objectPath, "");
    // Images are made textures; a .bmp is one, a .bmx the game's own.
    for (const char* image : {"photo.PNG", "shot.jpg", "shot.jpeg", "decal.tga", "paint.bmp"}) {
        // The old.pcx in front shows that the image takes the texture's place and does not become
        // the object, as a name of no known kind would.
        const StartupFiles named = ClassifyStartupArguments(std::vector<std::string>{"old.pcx", image});
        EXPECT_EQ(named.texturePath, image);
        EXPECT_EQ(named.objectPath, "");
    }
    // The values of the import options are skipped with them. Otherwise "2.obx" and then "z" would
    // each replace car.glb as the last plain argument.
    const std::vector<std::string> imported{"car.glb", "--import-scale", "2.obx", "--import-up", "z"};
    EXPECT_EQ(ClassifyStartupArguments(imported).objectPath, "car.glb");
    // After "--" every argument names a file, whatever it starts with.
    const StartupFiles dashed =
        ClassifyStartupArguments(std::vector<std::string>{"--", "--paint.pcx", "-rig.vhd", "2geo:x.geo", "--"});
    EXPECT_EQ(dashed.texturePath, "--paint.pcx");
    EXPECT_EQ(dashed.vehiclePath, "-rig.vhd");
    // The second "--" is a name like the others and, coming last, replaces 2geo:x.geo as the
    // object path.
    EXPECT_EQ(dashed.objectPath, "--");
    // An object path is opened by its extension, and as GEO when that names no object format.
    EXPECT_STREQ(ObjectFormatForPath("Body.3DS").name, "3DS");
    EXPECT_STREQ(ObjectFormatForPath("Noext").name, "GEO");
    // OBJ has a conversion keyword but no entry in this lookup, so it falls back to GEO like a
    // name without an extension.
    EXPECT_STREQ(ObjectFormatForPath("car.obj").name, "GEO");
}

// A start one byte short of a signature must stay unrecognised: "OB", "3D" and "M" are such cuts,
// and "MX" shows that the second byte of "MM" is compared too.
TEST(ObjectFormats, ASignatureNeedsAllItsBytes) {
    const struct {
        std::string start;
        ObjectFileKind kind;
    } cases[] = {
        {"OBX", ObjectFileKind::OBX},          {"OB", ObjectFileKind::UNRECOGNISED},
        {"3DG", ObjectFileKind::GEO},          {"3D", ObjectFileKind::UNRECOGNISED},
        {"MM", ObjectFileKind::STUDIO_3DS},    {"M", ObjectFileKind::UNRECOGNISED},
        {"", ObjectFileKind::UNRECOGNISED},    {"MX", ObjectFileKind::UNRECOGNISED},
    };
    for (const auto& c : cases) {
        // Exactly as long as the file's start, so that a byte read past it shows.
        const std::vector<uint8_t> start(c.start.begin(), c.start.end());
        EXPECT_EQ(ObjectFileKindOf(start), c.kind) << c.start;
    }
}

// Gives each test an empty scratch folder, named after the process and the test, and removes it
// afterwards.
class ObjectConversion : public ::testing::Test {
protected:
    void SetUp() override {
        // The process's own: other checkouts run the same tests at the same time.
        directory = std::filesystem::temp_directory_path() /
                    ("gv_conversion_" + std::to_string(::getpid()) + "_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an earlier run under the same process number would upset the test that
        // counts directory entries, so it is cleared before being created.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string Path(const char* name) const { return (directory / name).string(); }

    // The cap is 1 << 24, or 16777216 bytes, far above what these tests write. The read status is
    // dropped, so a refused read shows up as empty bytes in the comparison.
    static std::vector<uint8_t> Contents(const std::string& path) {
        return ReadWholeFile(path, size_t(1) << 24).bytes;
    }

    // An object that both formats can hold: its texture name has no blanks and its texture points
    // are small. Tests that expect a refusal change just one of these, so the refusal can be
    // traced to that change.
    static std::unique_ptr<ObjectRecord> Triangle() {
        auto object = test::EmptyObject();
        object->textureName = "t.pcx";
        test::AddVertex(*object, 0, 0, 0);
        test::AddVertex(*object, FIXED_ONE, 0, 0);
        test::AddVertex(*object, 0, FIXED_ONE, 0);
        test::AddTriangle(*object, 0, 1, 2, 99, {64, 128, 192, 256, 320, 384});
        return object;
    }

    std::filesystem::path directory;
};

TEST_F(ObjectConversion, ConvertsInPlaceBothWays) {
    const std::string path = Path("Body.OBX");
    RecordingMessages messages;
    auto object = Triangle();
    ASSERT_TRUE(WriteObx(path, *object, messages));
    // The name keeps ending in .OBX while the contents become GEO, so the conversion back has to
    // go by the bytes and not by the extension.
    ASSERT_TRUE(ConvertObjectFile(ConversionKeyword::TO_GEO, path, messages));
    EXPECT_EQ(Contents(path), test::ToVector(EncodeGeo(*object)));
    ASSERT_TRUE(ConvertObjectFile(ConversionKeyword::TO_OBX, path, messages));
    // Compared with the encoding of the object in memory, so anything lost on the way through GEO
    // would show here.
    EXPECT_EQ(Contents(path), EncodeObx(*object));
    EXPECT_TRUE(messages.Silent());
    // One entry means that neither a temporary file nor a second output was left beside the
    // converted file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(ObjectConversion, AFileAlreadyInTheFormatIsLeftAlone) {
    const std::string path = Path("a.geo");
    RecordingMessages messages;
    ASSERT_TRUE(WriteGeo(path, *Triangle(), messages));
    // Asking for the format the file already has counts as success, with one message to explain
    // why nothing was done.
    EXPECT_TRUE(ConvertObjectFile(ConversionKeyword::TO_GEO, path, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::ALREADY_GEO});
}

// "Already" is said only of a file that reads; a broken one fails with its
// reader's message, and is left as it was.
TEST_F(ObjectConversion, ABrokenFileAlreadyInTheFormatFails) {
    using namespace std::literals;
    struct Case {
        // The sv literals carry their length, so the zero byte after "OBX" does not cut the
        // contents short as it would in a plain C string.
        std::string_view contents;
        ConversionKeyword target;
        const char* message;
    };
    const Case cases[] = {
        {"OBX\0garbage"sv, ConversionKeyword::TO_OBX, text::NOT_VALID_OBX},
        {"3DG3\r\n0 a\r\n5 1.0 0\r\n"sv, ConversionKeyword::TO_GEO, text::NOT_VALID_GEO},
    };
    for (const Case& c : cases) {
        // The name has no extension, so the bytes alone tell which format the file is in.
        const std::string path = Path("broken");
        const std::string contents(c.contents);
        ASSERT_TRUE(WriteFileAtomically(path, contents));
        RecordingMessages messages;
        EXPECT_FALSE(ConvertObjectFile(c.target, path, messages)) << c.contents;
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.contents;
        EXPECT_EQ(Contents(path), test::ToVector(contents));
    }
}

TEST_F(ObjectConversion, FailuresSayWhyAndKeepTheFile) {
    using namespace std::literals;
    struct Case {
        std::string_view contents;
        ConversionKeyword target;
        // In the order shown. A broken GEO or OBX file gives the reader's message and then a
        // general one, a broken 3DS file gives the reader's alone, and unknown contents give only
        // the refusal to convert.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"3DG3\r\n0 a\r\n5 1.0 0\r\n"sv, ConversionKeyword::TO_OBX, {text::NOT_VALID_GEO, text::CANNOT_LOAD_FILE}},
        {"OBX\0\x10\0\0\0"sv, ConversionKeyword::TO_GEO, {text::NOT_VALID_OBX, text::CANNOT_LOAD_FILE}},
        {"MM\x06\0\0"sv, ConversionKeyword::TO_GEO, {text::NOT_VALID_3DS}},
        {"hello"sv, ConversionKeyword::TO_GEO, {text::CANNOT_CONVERT_FILE}},
    };
    for (const Case& c : cases) {
        // The same .obj name serves all the cases, whatever the contents, so the extension cannot
        // explain the differing messages.
        const std::string path = Path("bad.obj");
        const std::string contents(c.contents);
        ASSERT_TRUE(WriteFileAtomically(path, contents));
        RecordingMessages messages;
        EXPECT_FALSE(ConvertObjectFile(c.target, path, messages)) << c.contents;
        EXPECT_EQ(messages.shown, c.messages) << c.contents;
        EXPECT_EQ(Contents(path), test::ToVector(contents));
    }
    // One recorder collects from both calls, which is why two equal messages are expected: one for
    // the missing file and one for the empty path.
    RecordingMessages messages;
    EXPECT_FALSE(ConvertObjectFile(ConversionKeyword::TO_OBX, Path("missing.geo"), messages));
    EXPECT_FALSE(ConvertObjectFile(ConversionKeyword::TO_OBX, "", messages));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{text::CANNOT_CONVERT_FILE, text::CANNOT_CONVERT_FILE}));

    // Opening a pipe for reading normally waits for a writer. The conversion has to refuse it with
    // a message instead of hanging.
    const std::string pipe = Path("pipe.geo");
    test::MakePipe(pipe);
    // Drops the two messages gathered above, so that the pipe's own can be compared alone.
    messages = {};
    EXPECT_FALSE(
        test::WithoutWaitingOn(pipe, [&] { return ConvertObjectFile(ConversionKeyword::TO_OBX, pipe, messages); }));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_REGULAR_FILE});
}

TEST_F(ObjectConversion, AFileLargerThanItsFormatCanHoldIsNotValidAndChangesNothing) {
    // A format with a cap of 8 bytes; the file written below is 6 + 5 + 9 = 20 bytes long, so its
    // size is enough to refuse it.
    const ObjectFormat small{ReadGeo, 8, text::NOT_VALID_GEO, text::CANNOT_OPEN_FILE};
    std::ofstream(Path("big.geo"), std::ios::binary) << "3DG3\r\n0 a\r\n0 1.0 0\r\n";
    auto object = Triangle();
    // The load merges into the object it is given, so a copy is taken beforehand to show that a
    // refused load added nothing.
    const auto before = std::make_unique<ObjectRecord>(*object);
    RecordingMessages messages;
    EXPECT_FALSE(LoadObjectFile(Path("big.geo"), LoadMode::Merge, *object, small, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_VALID_GEO});
    EXPECT_TRUE(test::SameDocument(*object, *before));
}

TEST_F(ObjectConversion, NameWithALineEndConvertsToAGeoFileThatReadsBack) {
    const std::string path = Path("body.obx");
    auto object = Triangle();
    // The two bytes put after the encoding end up in the texture name as a line end. GEO is text
    // made of lines, where such a name would break the layout, so the conversion has to drop them.
    std::vector<uint8_t> obx = EncodeObx(*object);
    for (char c : std::string_view("\r\n")) obx.push_back(uint8_t(c));
    ASSERT_TRUE(WriteFileAtomically(path, obx));
    RecordingMessages messages;
    ASSERT_TRUE(ConvertObjectFile(ConversionKeyword::TO_GEO, path, messages));
    auto copy = test::EmptyObject();
    ASSERT_TRUE(ReadGeo(Contents(path), *copy, messages));
    EXPECT_EQ(copy->textureName, "t.pcx");
    // Equal encodings show that the rest of the object came through as well as the name.
    EXPECT_EQ(EncodeGeo(*copy), EncodeGeo(*object));
    EXPECT_TRUE(messages.Silent());
}

TEST_F(ObjectConversion, NameGeoCannotHoldIsRefusedAndTheFileKept) {
    // A space, a tab, and a name of 51 characters, one more than the 50 accepted below.
    for (const std::string& name : std::vector<std::string>{"my tex.pcx", "tab\tname.pcx", std::string(51, 'n')}) {
        const std::string path = Path("body.obx");
        auto object = Triangle();
        object->textureName = name;
        RecordingMessages messages;
        ASSERT_TRUE(WriteObx(path, *object, messages));
        EXPECT_FALSE(ConvertObjectFile(ConversionKeyword::TO_GEO, path, messages)) << name;
        // Compared before the direct write below, which uses the same recorder and may add to it.
        EXPECT_EQ(messages.shown, std::vector<std::string>{text::TEXTURE_NAME_NOT_GEO});
        EXPECT_EQ(Contents(path), EncodeObx(*object));
        // Writing GEO directly is refused as well, and before a file of that name comes into
        // being.
        EXPECT_FALSE(WriteGeo(Path("new.geo"), *object, messages));
        EXPECT_FALSE(std::filesystem::exists(Path("new.geo")));
    }
    auto object = Triangle();
    object->textureName = std::string(50, 'n');
    RecordingMessages messages;
    EXPECT_TRUE(WriteGeo(Path("long.geo"), *object, messages));
    auto copy = test::EmptyObject();
    ASSERT_TRUE(ReadGeo(Contents(Path("long.geo")), *copy, messages));
    EXPECT_EQ(copy->textureName, object->textureName);
}

TEST_F(ObjectConversion, TexturePointsObxCannotHoldAreRefusedAndTheFileKept) {
    const std::string path = Path("body.geo");
    auto object = Triangle();
    // 1 << 21 is 2097152, one above the largest value that fits, and -(1 << 21) - 1 is -2097153,
    // one below the smallest. GEO takes both, so the file can be written and the refusal comes
    // from the OBX side.
    test::AddTriangle(*object, 0, 1, 2, 99, {0, 0, 1 << 21, 0, 0, -(1 << 21) - 1});
    RecordingMessages messages;
    ASSERT_TRUE(WriteGeo(path, *object, messages));
    const auto before = Contents(path);
    EXPECT_FALSE(ConvertObjectFile(ConversionKeyword::TO_OBX, path, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::TEXTURE_POINTS_NOT_OBX});
    EXPECT_EQ(Contents(path), before);
    // At the limits the points fit.
    auto fits = Triangle();
    // 2097151 and -2097152 are the last values that fit, the range of a signed 22-bit number.
    test::AddTriangle(*fits, 0, 1, 2, 99, {0, 0, (1 << 21) - 1, 0, 0, -(1 << 21)});
    EXPECT_TRUE(ObxCanStoreTexturePoints(*fits));
}

}  // namespace
}  // namespace gv
