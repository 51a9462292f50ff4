/*
 * Checks the text formats of versions 1 and 3 in both directions: EncodeGeo turns an object into
 * text, and ReadGeo, run through LoadObjectBytes, turns text into an object. Objects are built
 * with the shared helpers and either compared with literal text, sent through a round trip, or
 * used as the target of an Open or a Merge. A load either changes the object as a whole or reports
 * one message and leaves it as it was, which the refusal tests check against a copy made
 * beforehand. RecordingMessages collects what the reader says, so silence can be tested as well as
 * errors.
 */
#include <gtest/gtest.h>

#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/object_builders.h"
#include "model/message_texts.h"

namespace gv {
namespace {

using test::AddRecord;
using test::AddTriangle;
using test::AddVertex;
using test::Bytes;
using test::EmptyObject;
using test::RecordingMessages;

constexpr Fixed16 ONE = FIXED_ONE;

// Takes the object over and hands it back, so a merge moves its target in and assigns the result.
// Without a target each call starts from a new empty object. A failed load marks the test as
// failed but still returns the object.
std::unique_ptr<ObjectRecord> ReadText(const std::string& text, RecordingMessages& messages,
                                       std::unique_ptr<ObjectRecord> object = EmptyObject(),
                                       LoadMode mode = LoadMode::Open) {
    EXPECT_TRUE(LoadObjectBytes(Bytes(text), mode, *object, ReadGeo, messages)) << text;
    return object;
}

TEST(GeoFormat, WritesTheOneTriangleFileByteForByte) {
    auto object = EmptyObject();
    object->textureName = "wheel.pcx";
    // File axes differ from the stored ones: file y is the stored z negated, and file z is the
    // stored y. The stored normal (0, 1, 0) therefore prints as 0 0 1, and the third vertex, at z
    // = -1, prints as 0 1 0.
    AddVertex(*object, 0, 0, 0, 0, ONE, 0);
    AddVertex(*object, ONE, 0, 0, 0, ONE, 0);
    AddVertex(*object, 0, 0, -ONE, 0, ONE, 0);
    // Texture points are stored in 64ths of a texel, so 4096 prints as 64.000.
    AddTriangle(*object, 0, 1, 2, 32767, {0, 0, 4096, 0, 0, 4096});
    EXPECT_EQ(EncodeGeo(*object),
              "3DG3\r\n"
              "0 wheel.pcx\r\n"
              "3 1.0 0  0.000000 0.000000 0.000000  0.001953 0.001953 0.072266 0.001953 0.072266 0.197266 "
              "0.001953 0.197266 0\r\n"
              "0.0000 0.0000 0.0000\t0.000000 0.000000 1.000000\r\n"
              "1.0000 0.0000 0.0000\t0.000000 0.000000 1.000000\r\n"
              "0.0000 1.0000 0.0000\t0.000000 0.000000 1.000000\r\n"
              "3 0 1 2 32767 0.000 0.000 64.000 0.000 0.000 64.000\r\n"
              "0\r\n");
}

TEST(GeoFormat, WritesSpritesLinesAndRelativeVertices) {
    auto object = EmptyObject();
    AddVertex(*object, 0, 0, 0);
    AddVertex(*object, 0, 0, 0);
    // The record holds the radius before the vertex, but the line prints type, vertex, material,
    // radius. Texture points print as unsigned words: -64 is 4294967232, and divided by 64 that is
    // 67108863.
    AddRecord(*object, {FACE_SPRITE, 5, uint32_t(ONE / 2), 1, 64, 128, uint32_t(-64), 0});
    // A line record keeps its radii before its two vertices, while the text puts the vertices
    // first, then the material, then the radii.
    AddRecord(*object, {FACE_LINE, 6, uint32_t(ONE), uint32_t(2 * ONE), 0, 1, 0, 0, 0, 0});
    object->relativeVertexCount = 1;
    // The vertex index is the first member but the last number of the text line, after the three
    // position and three offset-like values. The section opens with its type 9 and its entry
    // count.
    object->relativeVertices[0] = {1, 2, 3, 4, 100, -200, 300};
    const std::string text = EncodeGeo(*object);
    EXPECT_NE(text.find("\r\n1 1 5 0.500000 1.000 2.000 67108863.000 0.000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n2 0 1 6 1.000000 2.000000 0.000 0.000 0.000 0.000\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n9 1\r\n2 3 4  100 -200 300  1\r\n0\r\n")) << text;
}

TEST(GeoFormat, RoundTripKeepsEverythingTheFileHolds) {
    auto object = EmptyObject();
    object->flags = WHEEL_VERTICES | RELATIVE_VERTICES;
    object->textureName = "car.pcx";
    object->shadow.shadowWidth = 1.5f;
    object->shadow.shadowBottom = -0.25f;
    object->shadow.shadowTop = 2.0f;
    object->shadow.shadowFlat = 1;
    object->shadow.shadowSt[2] = {0.5f, 0.75f};
    // Positions with at most four decimals, unit normals that are exact floats.
    AddVertex(*object, 3 * ONE / 2, -ONE / 16, 100 * ONE, 0, 0, -ONE);
    AddVertex(*object, -7 * ONE, ONE / 4, 0, ONE, 0, 0);
    AddVertex(*object, 0, 12 * ONE, -ONE / 2, 0, ONE, 0);
    // Radii and texture points that the printed decimals hold exactly.
    AddRecord(*object, {FACE_SPRITE, 0x12345678, uint32_t(ONE + 1024), 2, 64, uint32_t(-64), 104, 8000});
    // The material has to survive as a full unsigned 32-bit word. Texture points here are
    // multiples of 8 units, because 8 / 64 = 0.125 fits the three printed decimals.
    AddRecord(*object, {FACE_LINE, 0xFFFFFFFF, 0x20000, 0x30000, 0, 1, 8, 16, 24, 32});
    AddTriangle(*object, 0, 1, 2, 0xFE000000, {0, 16384, -4096, 64, 12288, 8});
    object->relativeVertexCount = 2;
    object->relativeVertices[0] = {2, 0, 1, 2, 65536, -32768, 7};
    object->relativeVertices[1] = {0, 5, 6, 7, 1, 2, 3};

    RecordingMessages messages;
    auto read = ReadText(EncodeGeo(*object), messages);
    EXPECT_TRUE(messages.Silent());
    // SameDocument does not look at the shadow, so its fields are compared one by one below.
    EXPECT_TRUE(test::SameDocument(*read, *object));
    EXPECT_EQ(read->shadow.shadowWidth, 1.5f);
    EXPECT_EQ(read->shadow.shadowBottom, -0.25f);
    EXPECT_EQ(read->shadow.shadowTop, 2.0f);
    EXPECT_EQ(read->shadow.shadowFlat, 1);
    EXPECT_EQ(read->shadow.shadowSt[2].s, 0.5f);
    EXPECT_EQ(read->shadow.shadowSt[0].s, 0.001953f);  // printed with six decimals
}

TEST(GeoFormat, RoundTripRoundsPositionsRadiiAndTexturePoints) {
    auto object = EmptyObject();
    // One unit is 1 / 65536, far finer than the four decimals printed, where a step of 0.0001 is
    // about 6.6 units. The y of -1 unit is thus lost in the text. Near 1883.8, the value of x,
    // neighbouring single-precision numbers are already 8 units apart.
    AddVertex(*object, 123456789, -1, 98765, 46341, 0, 46341);
    AddRecord(*object, {FACE_SPRITE, 0, 12345, 0, 7, 100, 0, 0});
    RecordingMessages messages;
    auto read = ReadText(EncodeGeo(*object), messages);
    const Vertex& v = read->vertices[0];
    EXPECT_NEAR(v.x, 123456789, 16);  // four decimals of a single-precision value
    EXPECT_NEAR(v.y, -1, 7);
    EXPECT_NEAR(v.z, 98765, 7);
    EXPECT_NEAR(v.nx, 46341, 1);
    const ConstFaceView sprite(&read->faces[0], SPRITE_LAYOUT);
    EXPECT_NEAR(sprite.radius(0), 12345, 1);
    EXPECT_EQ(sprite.s(0), 6);  // 7 units are printed as 0.109 texels and read back as 6.976
    // 100 / 64 = 1.5625 has to lose a decimal; printed as 1.562 it reads back as 99.968 units,
    // which truncates to 99.
    EXPECT_NEAR(sprite.t(0), 100, 1);
}

TEST(GeoFormat, ReadsVersionOneWithNormalsAndTheYPlacement) {
    RecordingMessages messages;
    auto object = EmptyObject();
    object->textureName = "kept.pcx";
    // Version 1 has no texture name, no scale, no flags, no normals and no texture points, just a
    // vertex count, positions, and faces with a material. The object's own texture name therefore
    // stays.
    object = ReadText("3DG1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2 255\r\n", messages, std::move(object));
    EXPECT_TRUE(messages.Silent());
    ASSERT_EQ(object->vertexCount, 3u);
    EXPECT_EQ(object->vertices[1], (Vertex{ONE, 0, 0, 0, ONE, 0}));
    EXPECT_EQ(object->vertices[2], (Vertex{0, 0, -ONE, 0, ONE, 0}));
    EXPECT_EQ(object->textureName, "kept.pcx");
    // The reader makes up texture points by looking along y: x from 0 to 1 maps to s from 4096 to
    // 12288, and z from -1 to 0 maps to t over the same range. Vertex 2 at (0, 0, -1) so gets
    // (4096, 4096).
    EXPECT_EQ(test::FaceWords(*object),
              (std::vector<uint32_t>{3, 255, 0, 1, 2, 4096, 12288, 12288, 12288, 4096, 4096}));
}

TEST(GeoFormat, MergeOfVersionOneLeavesTheObjectsNormalsAndTexturePointsAlone) {
    RecordingMessages messages;
    auto object = EmptyObject();
    object->flags = 5;
    // A triangle in the ground plane whose normals were set by hand to lean.
    AddVertex(*object, 0, 0, 0, ONE, 0, 0);
    AddVertex(*object, ONE, 0, 0, ONE, 0, 0);
    AddVertex(*object, 0, 0, ONE, ONE, 0, 0);
    AddTriangle(*object, 0, 1, 2, 7, {1, 2, 3, 4, 5, 6});
    object->stSelected.fill(1);  // points the user had selected stay where they are
    const auto before = test::FaceWords(*object);
    object = ReadText("3DG1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2 255\r\n", messages, std::move(object),
                      LoadMode::Merge);
    // The file has no flags, yet the merge still replaces the object's 5, here with 0.
    EXPECT_EQ(object->flags, 0u);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(object->vertices[size_t(v)].nx, ONE) << v;
    EXPECT_EQ(object->vertices[4], (Vertex{ONE, 0, 0, 0, ONE, 0}));
    const auto after = test::FaceWords(*object);
    // A triangle takes 11 words, so the first 11 are the old face. The new one follows with its
    // indices raised by the three vertices already there.
    EXPECT_EQ(std::vector<uint32_t>(after.begin(), after.begin() + 11), before);
    EXPECT_EQ(std::vector<uint32_t>(after.begin() + 11, after.end()),
              (std::vector<uint32_t>{3, 255, 3, 4, 5, 4096, 12288, 12288, 12288, 4096, 4096}));
}

TEST(GeoFormat, HeaderFieldsMayBeMissingAndScaleAppliesToPositionsOnly) {
    RecordingMessages messages;
    // The first line has no texture name after its 0, and a scale of 0 acts as 1, since the last
    // vertex still lands at x = 4.
    auto object = ReadText("3DG3\r\n0\r\n5 0 0\r\n0 0 0\r\n1 0 0\r\n2 0 0\r\n3 0 0\r\n4 0 0\r\n0\r\n", messages);
    EXPECT_EQ(object->vertexCount, 5u);
    EXPECT_EQ(object->vertices[4].x, 4 * ONE);
    EXPECT_EQ(object->textureName, "");

    object = ReadText("3DG3\r\n0 t.pcx\r\n1 2.0 4\r\n1.5 2 3\t0 0 1\r\n1 0 9 1.0 0 0 0 0\r\n0\r\n", messages);
    EXPECT_EQ(object->flags, 4u);
    // Scaling by 2 turns 1.5 2 3 into 3 4 6, and the axis change then gives (3, 6, -4). The normal
    // and the sprite's radius of 1.0 are not scaled.
    EXPECT_EQ(object->vertices[0], (Vertex{3 * ONE, 6 * ONE, -4 * ONE, 0, ONE, 0}));
    EXPECT_EQ(ConstFaceView(&object->faces[0], SPRITE_LAYOUT).radius(0), ONE);
}

TEST(GeoFormat, SkipsUnknownSectionsAndReadsEntriesInAnyOrder) {
    RecordingMessages messages;
    // An unknown section such as "7 2" is passed over by its count, two lines here, even though
    // the first of them looks like a triangle. Only the face with material 5 may remain, although
    // it comes after the relative vertices and the skipped lines.
    auto object = ReadText(
        "3DG3\r\n0 a.pcx\r\n3 1.0 0\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n"
        "9 1\r\n1 2 3  4 5 6  2\r\n"
        "7 2\r\n3 0 1 2 99 0 0 0 0 0 0\r\nanything at all\r\n"
        "3 0 1 2 5 0 0 0 0 0 0\r\n0\r\n",
        messages);
    EXPECT_EQ(object->stats.faceCount, 1);
    EXPECT_EQ(object->faces[1], 5u);
    ASSERT_EQ(object->relativeVertexCount, 1);
    EXPECT_EQ(object->relativeVertices[0], (RelativeVertex{2, 1, 2, 3, 4, 5, 6}));
}

TEST(GeoFormat, EndsTheFacePartAtTypeZeroOrAWordThatIsNoNumber) {
    const std::string head = "3DG3\r\n0 a.pcx\r\n3 1.0 0\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n3 0 1 2 1 0 0 0 0 0 0\r\n";
    // The closing 0 needs no line end, and nothing after it is read. A word that is no number also
    // ends the part without an error, and when it stands inside a face, as in "3 0 1 x", that
    // whole face is dropped.
    for (const char* tail : {"0\r\n", "0", "0\r\n3 0 1 2 2 0 0 0 0 0 0\r\n", "end\r\n3 0 1 2 2 0 0 0 0 0 0\r\n",
                             "3 0 1 x 2 0 0 0 0 0 0\r\n"}) {
        RecordingMessages messages;
        auto object = ReadText(head + tail, messages);
        EXPECT_EQ(object->stats.faceCount, 1) << tail;
        EXPECT_TRUE(messages.Silent());
    }
}

TEST(GeoFormat, MergeOffsetsIndicesAndRelativeVertices) {
    auto object = EmptyObject();
    for (int i = 0; i < 10; ++i) AddVertex(*object, i, 0, 0);
    AddTriangle(*object, 0, 1, 2);
    RecordingMessages messages;
    object = ReadText(
        "3DG3\r\n0 merged.pcx\r\n3 1.0 2\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n3 0 1 2 1 0 0 0 0 0 0\r\n"
        "9 1\r\n1 2 3  4 5 6  2\r\n0\r\n",
        messages, std::move(object), LoadMode::Merge);
    EXPECT_EQ(object->vertexCount, 13u);
    EXPECT_EQ(object->flags, 2u);
    EXPECT_EQ(object->textureName, "merged.pcx");
    // The old triangle fills words 0 to 10, so the merged one starts at word 11. Its indices 0 and
    // 2 become 10 and 12, and the index of the relative vertex moves by the same ten.
    const ConstFaceView merged(&object->faces[11], TRIANGLE_LAYOUT);
    EXPECT_EQ(merged.vertex(0), 10u);
    EXPECT_EQ(merged.vertex(2), 12u);
    EXPECT_EQ(object->relativeVertices[0].vertex, 12);
}

TEST(GeoFormat, CutsTheTextureNameAtFiftyCharacters) {
    RecordingMessages messages;
    const std::string name(60, 'n');
    auto object = ReadText("3DG3\r\n0 " + name + "\r\n0 1.0 0\r\n0\r\n", messages);
    EXPECT_EQ(object->textureName, name.substr(0, 50));
}

TEST(GeoFormat, TheTextureNameEndsAtAZeroByte) {
    RecordingMessages messages;
    // The zero byte is added as a character, because a literal holding it would end there when
    // turned into a string.
    auto object = ReadText(std::string("3DG3\r\n0 a.pcx") + '\0' + "tail\r\n0 1.0 0\r\n0\r\n", messages);
    EXPECT_EQ(object->textureName, "a.pcx");
}

struct BadGeo {
    const char* text;
    const char* message;
};

TEST(GeoFormat, RejectsBadFilesAndKeepsTheDocument) {
    const std::string three = "3 1.0 0\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n";
    // The vertex count is checked against the limit before any vertex line is read: 8001 without
    // lines is too many, while 4 with one line is not valid. Version 1 takes triangles only, so
    // the line of type 2 is refused even after a good triangle. With three vertices the highest
    // index allowed is 2.
    const BadGeo cases[] = {
        {"OBX", text::NOT_VALID_GEO},
        {"3DG", text::UNHANDLED_FILE_TYPE},
        {"3DG7\r\n", text::UNHANDLED_FILE_TYPE},
        {"3DG4\ntexture a\n", text::UNDER_CONSTRUCTION},
        {"3DG3\r\n0 a\r\n", text::NOT_VALID_GEO},
        {"3DG3\r\n0 a\r\nx\r\n", text::NOT_VALID_GEO},
        {"3DG3\r\n0 a\r\n4 1.0 0\r\n0 0 0\r\n", text::NOT_VALID_GEO},
        {"3DG3\r\n0 a\r\n1 1.0 0\r\n0 zero 0\r\n", text::NOT_VALID_GEO},
        {"3DG3\r\n0 a\r\n8001 1.0 0\r\n", text::TOO_MANY_VERTICES},
        // 2^64 + 3 vertices: a count past every integer must not wrap round to 3.
        {"3DG3\r\n0 a\r\n18446744073709551619 1.0 0\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n", text::TOO_MANY_VERTICES},
        {"3DG1\r\n3\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n3 0 1 2 0 2 0 1 0\r\n", text::UNHANDLED_FACE_TYPE},
        {"3DG1\r\n3\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n3 0 1 3 0\r\n", text::NOT_VALID_GEO},
    };
    for (const BadGeo& bad : cases) {
        auto object = EmptyObject();
        AddVertex(*object, 1, 2, 3);
        auto before = std::make_unique<ObjectRecord>(*object);
        RecordingMessages messages;
        EXPECT_FALSE(LoadObjectBytes(Bytes(bad.text), LoadMode::Open, *object, ReadGeo, messages)) << bad.text;
        EXPECT_EQ(messages.shown, std::vector<std::string>{bad.message}) << bad.text;
        EXPECT_TRUE(messages.fatal.empty());
        EXPECT_TRUE(test::SameDocument(*object, *before));
    }
    // The last four end before the "0" line: the file was cut before any face,
    // inside the last number of one ("64.000" read as "6"), after one, or
    // after a section.
    const std::vector<std::string> tails = {
        "3 0 1 3 0 0 0 0 0 0 0\r\n", "3 0 1 2 0 0 0 0 0 0", "9 1\r\n0 0 0  0 0 0  3\r\n",
        "9 2\r\n0 0 0  0 0 0  0\r\n", "6 3\r\n\r\n", "", "3 0 1 2 0 0 0 0 0 0 6", "3 0 1 2 0 0 0 0 0 0 0\r\n",
        "9 1\r\n0 0 0  0 0 0  1\r\n"};
    for (const std::string& tail : tails) {
        auto object = EmptyObject();
        RecordingMessages messages;
        EXPECT_FALSE(LoadObjectBytes(Bytes("3DG3\r\n0 a\r\n" + three + tail), LoadMode::Open, *object, ReadGeo,
                                     messages))
            << tail;
        EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_VALID_GEO}) << tail;
    }
}

// A vertex line that ends after its position has no normal: it reads as one
// whose normal is written as zeros, never as a made-up direction.
TEST(GeoFormat, AVertexLineWithoutItsNormalReadsAsAZeroNormal) {
    const std::string faces = "3 0 1 2 0 0 0 0 0 0 0\r\n0\r\n";
    auto bare = EmptyObject(), zeros = EmptyObject();
    RecordingMessages messages;
    // The third vertex has one normal component of three; the missing two count as zeros, so it
    // must equal the line ending in 0.5 0 0.
    ASSERT_TRUE(LoadObjectBytes(Bytes("3DG3\r\n0 a\r\n3 1.0 0\r\n0 0 0\r\n1 0 0\r\n0 0 1 0.5\r\n" + faces),
                                LoadMode::Open, *bare, ReadGeo, messages));
    ASSERT_TRUE(LoadObjectBytes(
        Bytes("3DG3\r\n0 a\r\n3 1.0 0\r\n0 0 0 0 0 0\r\n1 0 0 0 0 0\r\n0 0 1 0.5 0 0\r\n" + faces),
        LoadMode::Open, *zeros, ReadGeo, messages));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bare->vertices[i], zeros->vertices[i]) << i;
}

TEST(GeoFormat, MergePastTheCapacitiesChangesNothing) {
    auto object = EmptyObject();
    // Two places are left for a file of three vertices.
    for (int i = 0; i < MAX_VERTICES - 2; ++i) AddVertex(*object, i, 0, 0);
    auto before = std::make_unique<ObjectRecord>(*object);
    RecordingMessages messages;
    EXPECT_FALSE(LoadObjectBytes(Bytes("3DG1\r\n3\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n"), LoadMode::Merge, *object,
                                 ReadGeo, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::TOO_MANY_VERTICES});
    EXPECT_TRUE(test::SameDocument(*object, *before));

    object = EmptyObject();
    AddVertex(*object, 0, 0, 0);
    // The file's single vertex would fit, but its face does not. The vertex count must stay at 1,
    // so nothing may be stored before both limits have been checked.
    test::AddTriangles(*object, MAX_FACES);
    messages = {};
    EXPECT_FALSE(LoadObjectBytes(Bytes("3DG1\r\n1\r\n0 0 0\r\n3 0 0 0 0\r\n"), LoadMode::Merge, *object, ReadGeo,
                                 messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::TOO_MANY_FACES});
    EXPECT_EQ(object->vertexCount, 1u);
}

// Both texts bring three vertices and two faces, the numbers passed to the helper, which uses them
// to fill its targets to the limit or one past it.
TEST(GeoFormat, MergeUpToTheCapacitiesReadsAndPastThemChangesNothing) {
    const std::string three = "3 1.0 0\r\n0 0 0\r\n1 0 0\r\n0 0 1\r\n";
    test::ExpectMergeUpToTheCapacities(
        test::ToVector("3DG3\r\n0 a\r\n" + three + "3 0 1 2 0 0 0 0 0 0 0\r\n3 0 2 1 0 0 0 0 0 0 0\r\n0\r\n"), ReadGeo, 3,
        2);
    test::ExpectMergeUpToTheCapacities(test::ToVector("3DG1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 0 1\r\n3 0 1 2 0\r\n3 0 2 1 0\r\n"),
                                       ReadGeo, 3, 2);
}

// The encoded text ends in "0" and a two-byte line end. Of its proper prefixes just two still hold
// that 0, one with and one without the carriage return, hence the expected 2.
TEST(GeoFormat, EveryCutOfAFileReadsOrFailsCleanly) {
    auto object = EmptyObject();
    object->textureName = "t.pcx";
    AddVertex(*object, 0, 0, 0, 0, ONE, 0);
    AddVertex(*object, ONE, 0, 0, 0, ONE, 0);
    AddVertex(*object, 0, 0, ONE, 0, ONE, 0);
    AddRecord(*object, {FACE_SPRITE, 1, uint32_t(ONE), 0, 1, 2, 3, 4});
    AddTriangle(*object, 0, 1, 2, 3, {1, 2, 3, 4, 5, 6});
    object->relativeVertexCount = 1;
    object->relativeVertices[0] = {1, 0, 0, 0, 0, 0, 0};
    // Only the cuts that keep the "0" line of the end read.
    EXPECT_EQ(test::MergeEveryPrefix(test::ToVector(EncodeGeo(*object)), ReadGeo), 2);
    // Version 1 needs no end line, so a cut may well read as a shorter file. The number is
    // therefore not checked, but the helper still tests that a failed cut leaves the object
    // unchanged.
    test::MergeEveryPrefix(test::ToVector("3DG1\r\n3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n3 0 1 2 255\r\n"), ReadGeo);
}

}  // namespace
}  // namespace gv
