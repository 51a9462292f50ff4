/*
 * Tests the two binary readers, Read3d1 and Read3d2, on files put together byte by byte. File
 * supplies the common start of four vertices, and the tests append records: 3D1 states how many
 * there are, while 3D2 runs on until an end mark of 255 and has four extra bytes after its other
 * records. ReadFaces loads such a file and returns the face words, which are compared with words
 * written out by Triangle and Concat.
 */
#include <gtest/gtest.h>

#include "formats/legacy_3d_reader.h"
#include "formats/object_builders.h"
#include "model/message_texts.h"

namespace gv {
namespace {

using test::EmptyObject;
using test::RecordingMessages;
using Bytes = std::vector<uint8_t>;

constexpr Fixed16 ONE = FIXED_ONE;

// Header, four vertices (the first at (1, 2, 3), the last at (0, -32768, 0)), then the records.
Bytes File(const Bytes& records, bool withCount, uint16_t count = 0) {
    // After four signature bytes come a 16-bit vertex count and three signed 16-bit coordinates
    // per vertex, low byte first. The same signature serves both readers, so the caller picks the
    // format, not the file.
    Bytes file{'3', 'D', 'x', 0, 4, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0x00, 0x80, 0, 0};
    if (withCount) file.insert(file.end(), {uint8_t(count), uint8_t(count >> 8)});
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// The words expected for a polygon's triangle: white, with all texture points zero.
std::vector<uint32_t> Triangle(uint32_t a, uint32_t b, uint32_t c) {
    return {3, 0xFFFFFF, a, b, c, 0, 0, 0, 0, 0, 0};
}

std::vector<uint32_t> Concat(std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<uint32_t> ReadFaces(const Bytes& file, const ObjectReader& reader, ObjectRecord& object,
                                LoadMode mode = LoadMode::Open) {
    RecordingMessages messages;
    EXPECT_TRUE(LoadObjectBytes(file, mode, object, reader, messages));
    EXPECT_TRUE(messages.Silent());
    return test::FaceWords(object);
}

TEST(Legacy3dReader, MapsVerticesAndMakesFansOnTheSidesThatExist) {
    // A polygon of four corners becomes a fan around its first corner, (0, 1, 2) and (0, 2, 3).
    // The back side has the first two corners of each triangle swapped, which turns it over, and
    // comes after the front.
    const std::vector<uint32_t> front = Concat({Triangle(0, 1, 2), Triangle(0, 2, 3)});
    const std::vector<uint32_t> back = Concat({Triangle(1, 0, 2), Triangle(2, 0, 3)});
    struct Case {
        uint8_t side0, side1;
        std::vector<uint32_t> faces;
    };
    // The two bytes after the corners stand for front and back; 255 means that side does not
    // exist. With 255 in both the record is valid but gives no face.
    for (const Case& c : {Case{0, 0, Concat({front, back})}, Case{255, 0, back}, Case{0, 255, front},
                          Case{255, 255, {}}}) {
        auto object = EmptyObject();
        EXPECT_EQ(ReadFaces(File({4, 0, 1, 2, 3, c.side0, c.side1}, true, 1), Read3d1, *object), c.faces);
        // Old y and z change places and are both negated: (1, 2, 3) becomes (1, -3, -2).
        EXPECT_EQ(object->vertices[0], (Vertex{ONE, -3 * ONE, -2 * ONE, 0, 0, 0}));
        EXPECT_EQ(object->vertices[3].y, 0);
        EXPECT_EQ(object->vertices[3].z, int32_t(0x80000000u));  // -(-32768) wraps as the words do
    }
}

TEST(Legacy3dReader, SkipsDataRecordsAndCountsEachRecord) {
    // 3D1: P = 4; the first record is the end mark 255, which still counts.
    auto object = EmptyObject();
    // Here type 0 carries five data bytes and type 1 three. With 255 counted, the line is the
    // fourth and last record, so the triangle after it must stay unread. The line gets a radius of
    // 2.0 at both ends.
    const Bytes records{255, 0, 1, 2, 3, 4, 5, 1, 9, 9, 9, 2, 1, 3, 0, 0, 3, 0, 1, 2, 0, 0};
    EXPECT_EQ(ReadFaces(File(records, true, 4), Read3d1, *object),
              (std::vector<uint32_t>{2, 0xFFFFFF, 0x20000, 0x20000, 1, 3, 0, 0, 0, 0}));

    // 3D2: four more bytes after every record but 255, read to the end.
    object = EmptyObject();
    // Type 253 is followed by six bytes of its own and 254 by eight, then the four extra ones. A
    // wrong length would make the reader take data for the next record's type.
    const Bytes records2{253, 0, 0, 0, 0, 0, 1, 1, 1, 1, 254, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2,
                         3, 0, 1, 2, 0, 255, 3, 3, 3, 3, 255};
    EXPECT_EQ(ReadFaces(File(records2, false), Read3d2, *object), Triangle(0, 1, 2));
}

TEST(Legacy3dReader, MergeOffsetsIndices) {
    auto object = EmptyObject();
    for (int i = 0; i < 10; ++i) test::AddVertex(*object, i, 0, 0);
    const auto faces = ReadFaces(File({3, 0, 1, 2, 0, 255}, true, 1), Read3d1, *object, LoadMode::Merge);
    EXPECT_EQ(object->vertexCount, 14u);
    EXPECT_EQ(faces, Triangle(10, 11, 12));
}

TEST(Legacy3dReader, RejectsCutFilesAndBadIndices) {
    struct Case {
        Bytes file;
        ObjectReader reader;
    };
    // The last three are 3D2 files without their end mark: cut after a polygon,
    // after a data record, or before any record.
    const Case cases[] = {
        {File({3, 0, 1, 4, 0, 0}, true, 1), Read3d1},
        {File({}, true, 1), Read3d1},
        {File({2, 0, 7, 0, 0}, true, 1), Read3d1},
        {File({3, 0, 1, 2, 0, 255, 3, 3, 3, 3}, false), Read3d2},
        {File({255, 1, 9, 9, 9, 9, 9, 9, 9}, false), Read3d2},
        {File({}, false), Read3d2},
    };
    // The first three fail on corner index 4 of four vertices, on a counted record that is not
    // there, and on line index 7. The fifth starts with 255, but that does not excuse the missing
    // mark at its end.
    for (const Case& c : cases) {
        auto object = EmptyObject();
        RecordingMessages messages;
        EXPECT_FALSE(LoadObjectBytes(c.file, LoadMode::Open, *object, c.reader, messages));
        EXPECT_EQ(messages.shown, std::vector<std::string>{text::CANNOT_LOAD_FILE});
    }
    const Bytes records{4, 0, 1, 2, 3, 0, 0, 1, 9, 9, 9};
    // The count of 2 needs the last data byte, and the 3D2 file its closing 255, so no proper
    // prefix may read.
    EXPECT_EQ(test::MergeEveryPrefix(File(records, true, 2), Read3d1), 0);
    EXPECT_EQ(test::MergeEveryPrefix(File({4, 0, 1, 2, 3, 0, 0, 9, 9, 9, 9, 255}, false), Read3d2), 0);
}

TEST(Legacy3dReader, MergeUpToTheCapacitiesReadsAndPastThemChangesNothing) {
    // Each file's last face is of another kind: a line, a back-side and a front-side triangle.
    const struct {
        Bytes records;
        // Four corners give two triangles a side: 2 + 2 and the line make 5, or 2 + 1 = 3 where
        // the back is 255.
        int faces;
    } files[] = {
        {{4, 0, 1, 2, 3, 0, 0, 2, 0, 3, 0, 0}, 5},
        {{2, 0, 3, 0, 0, 4, 0, 1, 2, 3, 0, 0}, 5},
        {{2, 0, 3, 0, 0, 4, 0, 1, 2, 3, 0, 255}, 3},
    };
    for (const auto& file : files) test::ExpectMergeUpToTheCapacities(File(file.records, true, 2), Read3d1, 4, file.faces);
    const Bytes records3d2{4, 0, 1, 2, 3, 0, 0, 9, 9, 9, 9, 2, 0, 3, 0, 0, 9, 9, 9, 9, 255};
    test::ExpectMergeUpToTheCapacities(File(records3d2, false), Read3d2, 4, 5);
}

}  // namespace
}  // namespace gv
