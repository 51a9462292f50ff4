/*
 * Tests the binary OBX format: the bytes that EncodeObx writes, what ReadObx accepts, and the file
 * functions around them. Most tests start from Sample, a small object with one face of each kind,
 * encode it, perhaps patch or cut the bytes, and load them through Read. ExpectSameObject then
 * compares the result with a fresh Sample, both after a round trip and to show that a refused load
 * left its target alone. Offsets in the patches rely on the layout of signature, payload size,
 * payload and texture name.
 */
#include "formats/obx_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "formats/byte_cursor.h"
#include "formats/scrambler.h"
#include "model/message_texts.h"
#include "support/object_fixtures.h"
#include "support/pipe_files.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

using test::RecordingMessages;

// Three vertices with normals; a sprite, a line and a triangle with texture
// points of every sign.
std::unique_ptr<ObjectRecord> Sample() {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 65536, -131072, 7);
    test::AddVertex(*object, -1, 0, 2147483647);
    test::AddVertex(*object, 3 << 16, 4 << 16, -(5 << 16));
    object->vertices[0].nz = FIXED_ONE;
    test::AddSprite(*object, 2, 0x12345678, 5 * FIXED_ONE, {64, -64, 16383, 0});
    test::AddLine(*object, 0, 1, 0xFE008000, {1, 2, -3, 4});
    test::AddTriangle(*object, 0, 1, 2, 0x7FFF, {0, 0, 16384, 0, -8192, 16384});
    object->flags = PHYSICAL_VERTICES | WHEEL_VERTICES;
    SetTextureName(*object, "truck.pcx");
    RecordingMessages messages;
    countFaces(*object, messages);
    return object;
}

bool Read(std::span<const uint8_t> bytes, ObjectRecord& object, RecordingMessages& messages,
          LoadMode mode = LoadMode::Open) {
    return LoadObjectBytes(bytes, mode, object, ReadObx, messages);
}

// The index of the word that ends the face stream, not one past it; the comparison below therefore
// runs up to and including it.
size_t StreamEnd(const ObjectRecord& object) { return test::EndOf(object); }

// The counts are asserted before the loops so that these do not index by a length the other object
// lacks. A failed assert leaves just this helper, and the calling test goes on.
void ExpectSameObject(const ObjectRecord& a, const ObjectRecord& b) {
    EXPECT_EQ(a.flags, b.flags);
    ASSERT_EQ(a.vertexCount, b.vertexCount);
    for (uint32_t i = 0; i < a.vertexCount; ++i) EXPECT_EQ(a.vertices[i], b.vertices[i]) << i;
    const size_t end = StreamEnd(a);
    ASSERT_EQ(end, StreamEnd(b));
    for (size_t i = 0; i <= end; ++i) EXPECT_EQ(a.faces[i], b.faces[i]) << i;
    EXPECT_EQ(a.textureName, b.textureName);
}

TEST(ObxFormat, RoundTripRestoresEverythingItCarries) {
    const auto original = Sample();
    auto copy = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(Read(EncodeObx(*original), *copy, messages));
    ExpectSameObject(*original, *copy);
    EXPECT_EQ(copy->stats.faceCount, 3);
    EXPECT_TRUE(messages.Silent());
}

TEST(ObxFormat, EmptyObjectIsHeaderFlagsCountAndName) {
    auto object = test::EmptyObject();
    SetTextureName(*object, "a.bmx");
    // The payload size of 8 covers the flags and the vertex count; an object without faces gets no
    // end word. The name follows the payload with neither a length nor a closing zero.
    const std::vector<uint8_t> expected = {'O', 'B', 'X', 0, 8, 0, 0, 0, 0, 0, 0, 0,
                                           0,   0,   0,   0, 'a', '.', 'b', 'm', 'x'};
    EXPECT_EQ(EncodeObx(*object), expected);
}

TEST(ObxFormat, TexturePointsCarrySixteenFractionBitsInTheFile) {
    const auto bytes = EncodeObx(*Sample());
    ByteCursor cursor(bytes);
    // Skips the signature and size (8 bytes), the flags and vertex count (8), three vertices of
    // six words, and the sprite's type, colour, radius and vertex. In memory 64 units make one
    // texel, in the file 65536, so 64 is written as 64 * 1024.
    cursor.Seek(8 + 8 + 3 * 24 + 4 * 4);  // the sprite's first s
    int32_t s, t;
    cursor.ReadI32(s);
    cursor.ReadI32(t);
    EXPECT_EQ(s, 65536);
    EXPECT_EQ(t, -65536);
}

TEST(ObxFormat, MergeOffsetsIndicesAndKeepsTheOldFaces) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 10; ++i) test::AddVertex(*object, i, i, i);
    test::AddTriangle(*object, 7, 8, 9);
    RecordingMessages messages;
    ASSERT_TRUE(Read(EncodeObx(*Sample()), *object, messages, LoadMode::Merge));
    EXPECT_EQ(object->vertexCount, 13u);
    EXPECT_EQ(object->stats.faceCount, 4);
    std::vector<uint32_t> indices;
    // Collects the indices in stream order, the old triangle first. The ten old vertices shift the
    // sprite's 2 to 12, the line's 0 and 1 to 10 and 11, and the triangle to 10, 11, 12.
    ForEachFace(object->faces, [&](ConstFaceView face, const FacePlace&) {
        for (int k = 0; k < face.vertexCount(); ++k) indices.push_back(face.vertex(k));
    });
    EXPECT_EQ(indices, (std::vector<uint32_t>{7, 8, 9, 12, 10, 11, 10, 11, 12}));
    EXPECT_EQ(object->textureName, "truck.pcx");
}

TEST(ObxFormat, ScrambledPayloadDecodes) {
    const auto original = Sample();
    auto bytes = EncodeObx(*original, OBX_SCRAMBLED);
    // Without this check the test would also pass if the option changed nothing. Read is not told
    // about the scrambling, so the reader must learn of it from the bytes.
    EXPECT_NE(bytes, EncodeObx(*original));
    auto copy = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(Read(bytes, *copy, messages));
    ExpectSameObject(*original, *copy);
}

TEST(ObxFormat, TextureNameIsTheFirstLineOfTheRestWithoutItsEnd) {
    // A zero byte ends the name as a line end does. The last tail needs its explicit length, or
    // the string would stop at that zero and be empty.
    const std::vector<std::string> tails{"\nsecond line", "\r\nsecond line", "\n", std::string("\0x", 2)};
    for (const std::string& tail : tails) {
        auto bytes = EncodeObx(*Sample());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        auto copy = test::EmptyObject();
        RecordingMessages messages;
        ASSERT_TRUE(Read(bytes, *copy, messages));
        EXPECT_EQ(copy->textureName, "truck.pcx");
    }
    // A line longer than a name can be is cut at 299 characters.
    auto bytes = EncodeObx(*Sample());
    // The name has 9 characters already, so 290 of the 400 added ones fit below the limit of 299.
    bytes.insert(bytes.end(), 400, 'x');
    auto copy = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(Read(bytes, *copy, messages));
    EXPECT_EQ(copy->textureName, "truck.pcx" + std::string(290, 'x'));
}

// Patches one 32-bit word of a valid file.
std::vector<uint8_t> WithWord(std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
    // Words are stored low byte first. The vector comes in by value, so the valid file can be
    // patched again for the next case.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
    return bytes;
}

TEST(ObxFormat, RejectsInconsistentFilesAndKeepsTheObject) {
    const auto valid = EncodeObx(*Sample());
    // The first face starts after the 8 header bytes, flags, count and three vertices, at byte 88.
    // Byte 4 holds the payload size and byte 12 the vertex count.
    const size_t faces = 8 + 8 + 3 * 24;
    auto badSignature = valid;
    badSignature[1] = 'X';
    // The sample's payload has 196 bytes, its triangle starting at byte 152; a size of 176 leaves
    // 6 of that record's 11 words, and 156 only its type. A vertex count of 4 takes the sprite's
    // first six words as a vertex and leaves its seventh where a face type is due. A count of 8001
    // is reported as an invalid file rather than as too many vertices, because the payload cannot
    // hold them.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"signature", badSignature},
        {"payload past the end", WithWord(valid, 4, uint32_t(valid.size()))},
        {"negative payload", WithWord(valid, 4, 0xFFFFFFF0)},
        {"payload too small", WithWord(valid, 4, 4)},
        {"vertex count past the payload", WithWord(valid, 12, 4)},
        {"vertex count past the capacity", WithWord(valid, 12, 8001)},
        {"unknown face type", WithWord(valid, faces, 4)},
        {"vertex index past the count", WithWord(valid, faces + 12, 3)},
        {"record past the payload", WithWord(valid, 4, uint32_t(8 + 3 * 24 + 8 + 4 * 8 + 4 * 10 + 4 * 4))},
        {"record cut to its type word", WithWord(valid, 4, uint32_t(8 + 3 * 24 + 4 * 8 + 4 * 10 + 4))},
        {"payload not of whole words", WithWord(valid, 4, uint32_t(8 + 3 * 24 + 4 * 8 + 4 * 10 + 4 * 11 + 2))},
        {"header only", std::vector<uint8_t>(valid.begin(), valid.begin() + 5)},
    };
    for (const Case& c : cases) {
        // The target is not empty and the mode is Merge, so a reader that stored vertices before
        // finding the bad part would show up in the comparison.
        auto object = Sample();
        RecordingMessages messages;
        EXPECT_FALSE(Read(c.bytes, *object, messages, LoadMode::Merge)) << c.name;
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Not a valid .OBX file."}) << c.name;
        ExpectSameObject(*object, *Sample());
    }
}

TEST(ObxFormat, MergePastTheCapacitiesIsRefused) {
    auto big = test::EmptyObject();
    for (int i = 0; i < MAX_VERTICES - 2; ++i) test::AddVertex(*big, i, 0, 0);
    RecordingMessages messages;
    EXPECT_FALSE(Read(EncodeObx(*Sample()), *big, messages, LoadMode::Merge));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many vertices (limit 8000)."});
    EXPECT_EQ(big->vertexCount, uint32_t(MAX_VERTICES - 2));

    auto full = test::EmptyObject();
    test::AddVertex(*full, 0, 0, 0);
    // AppendFaceRecord moves this index forward with each record. Keeping it across the loop saves
    // searching the growing stream for its end thousands of times.
    size_t end = 0;
    const uint32_t sprite[] = {FACE_SPRITE, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < MAX_FACES - 1; ++i) AppendFaceRecord(*full, end, sprite);
    messages = {};
    EXPECT_FALSE(Read(EncodeObx(*Sample()), *full, messages, LoadMode::Merge));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many faces (limit 8000)."});
    // The three new vertices would have fitted; they must not be added when the faces are refused.
    EXPECT_EQ(full->vertexCount, 1u);
}

TEST(ObxFormat, MergeUpToTheCapacitiesReads) {
    // The sample brings three vertices and three faces.
    auto big = test::EmptyObject();
    for (int i = 0; i < MAX_VERTICES - 3; ++i) test::AddVertex(*big, i, 0, 0);
    RecordingMessages messages;
    EXPECT_TRUE(Read(EncodeObx(*Sample()), *big, messages, LoadMode::Merge));
    EXPECT_EQ(big->vertexCount, uint32_t(MAX_VERTICES));

    auto full = test::EmptyObject();
    test::AddVertex(*full, 0, 0, 0);
    size_t end = 0;
    const uint32_t sprite[] = {FACE_SPRITE, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < MAX_FACES - 3; ++i) AppendFaceRecord(*full, end, sprite);
    // The messages are not reset between the two merges, so the silence checked at the end covers
    // both.
    EXPECT_TRUE(Read(EncodeObx(*Sample()), *full, messages, LoadMode::Merge));
    EXPECT_EQ(full->stats.faceCount, MAX_FACES);
    EXPECT_TRUE(messages.Silent());
}

// An unscrambled file of `vertices` vertices at the origin and `sprites`
// sprites on vertex 0.
std::vector<uint8_t> ObxOfSize(uint32_t vertices, uint32_t sprites) {
    // The payload is built first because its size has to stand in front of it.
    ByteWriter payload;
    payload.U32(0);
    payload.U32(vertices);
    // A vertex takes six words, three for the position and three for the normal.
    for (uint32_t i = 0; i < vertices * 6; ++i) payload.U32(0);
    for (uint32_t i = 0; i < sprites; ++i)
        for (uint32_t word : {FACE_SPRITE, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) payload.U32(word);
    // EncodeObx leaves this word out for an empty object, as its 8-byte payload shows; the reader
    // has to accept a stream that carries it too.
    payload.U32(FACE_END);
    ByteWriter file;
    file.Text("OBX");
    file.U8(0);
    file.U32(uint32_t(payload.bytes.size()));
    file.Bytes(payload.bytes);
    return file.bytes;
}

TEST(ObxFormat, FilesPastTheCapacitiesSayWhichAndChangeNothing) {
    // Unlike the patched count of 8001 further up, these files really contain all they announce,
    // so the message names the limit instead of calling the file invalid.
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {ObxOfSize(MAX_VERTICES + 1, 0), "Too many vertices (limit 8000)."},
        {ObxOfSize(1, MAX_FACES + 1), "Too many faces (limit 8000)."},
    };
    for (const auto& c : cases) {
        auto object = Sample();
        RecordingMessages messages;
        EXPECT_FALSE(Read(c.bytes, *object, messages));
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
        ExpectSameObject(*object, *Sample());
    }
    auto object = test::EmptyObject();
    RecordingMessages messages;
    EXPECT_TRUE(Read(ObxOfSize(MAX_VERTICES, 0), *object, messages));
    // Opening replaces the 8000 vertices loaded just before. Were they kept, this file's one
    // vertex would pass the limit.
    EXPECT_TRUE(Read(ObxOfSize(1, MAX_FACES), *object, messages));
    EXPECT_EQ(object->stats.faceCount, MAX_FACES);
    EXPECT_TRUE(messages.Silent());
}

TEST(ObxFormat, EveryTruncationFailsCleanlyOrReadsAPrefix) {
    const auto valid = EncodeObx(*Sample());
    // The name is the last part of the file, so a cut here or later loses at most letters of it. A
    // cut exactly here still reads, with the payload complete and no name left.
    const size_t nameStart = valid.size() - std::strlen("truck.pcx");
    for (size_t length = 0; length < valid.size(); ++length) {
        auto object = Sample();
        RecordingMessages messages;
        const std::span<const uint8_t> cut(valid.data(), length);
        const bool ok = Read(cut, *object, messages);
        // Only the texture name may be cut short; the payload never is.
        EXPECT_EQ(ok, length >= nameStart) << length;
        if (!ok) ExpectSameObject(*object, *Sample());
    }
}

TEST(ObxFormat, RandomBytesNeverCrash) {
    // A fixed seed repeats the same damaged files on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    const auto valid = EncodeObx(*Sample());
    for (int round = 0; round < 600; ++round) {
        auto bytes = valid;
        const int flips = 1 + int(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = uint8_t(random());
        // Odd rounds also cut the damaged file, to anything from no bytes up to its full length.
        if (round % 2) bytes.resize(random() % (bytes.size() + 1));
        auto object = test::EmptyObject();
        RecordingMessages messages;
        if (Read(bytes, *object, messages)) {
            // Whatever was accepted is a consistent object.
            ForEachFace(object->faces, [&](ConstFaceView face, const FacePlace&) {
                // An index at or past the vertex count would send later code outside the object's
                // vertices. The assert leaves only the lambda, so the walk continues with the next
                // face.
                for (int k = 0; k < face.vertexCount(); ++k) ASSERT_LT(face.vertex(k), object->vertexCount);
            });
        }
    }
}

TEST(ObxFormat, WriteReplacesTheFileAndReportsFailure) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("gv_obx_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "car.obx").string();
    RecordingMessages messages;
    ASSERT_TRUE(WriteObx(path, *Sample(), messages));
    auto object = test::EmptyObject();
    ASSERT_TRUE(LoadObjectFile(path, LoadMode::Open, *object, ObxFormat(), messages));
    ExpectSameObject(*object, *Sample());

    // The folder "missing" is not created, so the file cannot be opened for writing. Its message
    // is the one still counted after the silent failed load below.
    EXPECT_FALSE(WriteObx((dir / "missing" / "car.obx").string(), *Sample(), messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot write file."});
    EXPECT_FALSE(LoadObjectFile((dir / "none.obx").string(), LoadMode::Open, *object, ObxFormat(), messages));
    EXPECT_EQ(messages.shown.size(), 1u);  // a file that cannot be opened is silent
    std::filesystem::remove_all(dir);
}

TEST(ObxFormat, PipeIsRefusedAtOnceWithAMessageAndKeepsTheDocument) {
    const test::TempFolder dir;
    const std::string pipe = dir / "car.obx";
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does. The loader must therefore find out that the path is no regular file before it
    // blocks, and say so, unlike with a file that does not exist.
    test::MakePipe(pipe);
    auto object = Sample();
    RecordingMessages messages;
    EXPECT_FALSE(test::WithoutWaitingOn(pipe, [&] {
        return LoadObjectFile(pipe, LoadMode::Open, *object, ObxFormat(), messages);
    }));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_REGULAR_FILE});
    ExpectSameObject(*object, *Sample());
}

}  // namespace
}  // namespace gv
