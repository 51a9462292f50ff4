/*
 * Checks the 3DS reader against small files assembled in memory. Helpers nest byte chunks from the
 * inside out: vertex and face lists go into a mesh, the mesh into a named object block, and the
 * blocks into the editor chunk of the main chunk. Tests that open a file start from an empty
 * object, while merge tests call the loader on an object that already has content. The
 * expectations cover geometry, normals, texture points, skipped chunks, rejected input and the
 * capacity limits, along with the messages shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "formats/byte_cursor.h"
#include "formats/object_builders.h"
#include "formats/studio3ds_reader.h"
#include "model/message_texts.h"

namespace gv {
namespace {

using test::EmptyObject;
using test::RecordingMessages;
using Bytes = std::vector<uint8_t>;
using Point = std::array<float, 3>;
using Corners = std::array<uint16_t, 3>;

constexpr Fixed16 ONE = FIXED_ONE;

// The length field counts the chunk's own six header bytes, so it is known only once the parts are
// in. It is written as zero and patched at offset 2, just past the id. A vertex list of one point
// comes to 6 + 2 + 12 = 20.
Bytes Chunk(uint16_t id, std::initializer_list<Bytes> parts) {
    ByteWriter w;
    w.U16(id);
    w.U32(0);
    for (const Bytes& part : parts) w.Bytes(part);
    w.PatchU32(2, static_cast<uint32_t>(w.bytes.size()));
    return w.bytes;
}

Bytes VertexList(const std::vector<Point>& points) {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(points.size()));
    for (const Point& p : points)
        for (float c : p) w.F32(c);
    return Chunk(0x4110, {w.bytes});
}

// Sub-chunks follow the last face record inside the same chunk, so the list's length covers them
// although its count does not. A reader has to use both: the count to find the end of the faces,
// the length to find the next chunk.
Bytes FaceList(const std::vector<Corners>& faces, std::initializer_list<Bytes> subChunks = {}) {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(faces.size()));
    for (const Corners& f : faces) {
        for (uint16_t c : f) w.U16(c);
        w.U16(7);  // edge flags
    }
    for (const Bytes& sub : subChunks) w.Bytes(sub);
    return Chunk(0x4120, {w.bytes});
}

// A chunk whose header claims `more` bytes past its own.
Bytes Longer(Bytes chunk, uint32_t more) {
    // Bytes 2 to 5 hold the length, lowest byte first. Only this number grows; no bytes are added,
    // so the chunk claims whatever happens to follow it.
    const uint32_t length = uint32_t(chunk[2] | chunk[3] << 8 | chunk[4] << 16 | chunk[5] << 24) + more;
    for (int i = 0; i < 4; ++i) chunk[size_t(2 + i)] = uint8_t(length >> (8 * i));
    return chunk;
}

// A vertex or face list whose count says more entries than it holds.
Bytes Claiming(Bytes list, uint16_t count) {
    // The count is the first content after the six header bytes, hence offsets 6 and 7. The chunk
    // length stays true, which leaves the two in disagreement.
    list[6] = uint8_t(count);
    list[7] = uint8_t(count >> 8);
    return list;
}

// The extra byte keeps the terminating zero, which is what ends a name in the file: "Cube" takes
// five bytes.
Bytes Name(const char* name) { return Bytes(name, name + std::strlen(name) + 1); }
Bytes Raw(std::initializer_list<uint8_t> bytes) { return bytes; }

// The name stands bare at the start of the content, without a chunk header, so the first child
// begins right after its zero.
Bytes ObjectBlock(const char* name, std::initializer_list<Bytes> children) {
    Bytes content = Name(name);
    for (const Bytes& child : children) content.insert(content.end(), child.begin(), child.end());
    return Chunk(0x4000, {content});
}

Bytes File(std::initializer_list<Bytes> objectBlocks, std::initializer_list<Bytes> after = {}) {
    Bytes editor;
    for (const Bytes& block : objectBlocks) editor.insert(editor.end(), block.begin(), block.end());
    Bytes main = Chunk(0x3D3D, {editor});
    for (const Bytes& chunk : after) main.insert(main.end(), chunk.begin(), chunk.end());
    return Chunk(0x4D4D, {main});
}

// Only the bottom and top of the cube have faces. Later expectations rest on these sizes: 8
// vertices and 4 triangles come before whatever the next block adds.
const std::vector<Point> CUBE{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<Corners> CUBE_FACES{{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}};
// Six points; the first face lies in the plane x = 5.
const std::vector<Point> WEDGE{{5, 0, 0}, {5, 1, 0}, {5, 0, 1}, {5, 1, 1}, {6, 0, 0}, {6, 1, 0}};
const std::vector<Corners> WEDGE_FACES{{0, 1, 2}};

// The object is returned whether or not the load succeeded, because a failed EXPECT does not stop
// the test.
std::unique_ptr<ObjectRecord> Read(const Bytes& file, RecordingMessages& messages, bool expectRead = true) {
    auto object = EmptyObject();
    EXPECT_EQ(LoadObjectBytes(file, LoadMode::Open, *object, Read3ds, messages), expectRead);
    return object;
}

TEST(Studio3dsReader, AppendsTheMeshOfEveryObjectBlock) {
    RecordingMessages messages;
    auto object = Read(File({ObjectBlock("Cube", {Chunk(0x4100, {VertexList(CUBE), FaceList(CUBE_FACES)})}),
                             ObjectBlock("Wedge", {Chunk(0x4100, {VertexList(WEDGE), FaceList(WEDGE_FACES)})})}),
                       messages);
    EXPECT_TRUE(messages.Silent());
    // 8 + 6 vertices, and below 4 + 1 triangles. This must be an ASSERT, since the lines after it
    // index up to vertex 13.
    ASSERT_EQ(object->vertexCount, 14u);
    EXPECT_EQ(object->stats.triangleCount, 5);
    // The file's (x, y, z) is the object's (x, z, -y).
    EXPECT_EQ(object->vertices[9].x, 5 * ONE);
    // Vertex 9 is the wedge's second point, (5, 1, 0) in the file, so it becomes (5, 0, -1).
    EXPECT_EQ(object->vertices[9].z, -ONE);
    // A triangle record takes 11 words, so the wedge's face starts after the cube's four, at word
    // 44.
    const ConstFaceView wedge(&object->faces[4 * 11], TRIANGLE_LAYOUT);
    EXPECT_EQ(wedge.material(), 0xFFFFFFu);
    // The file numbers corners from 0 within each mesh; the 8 cube vertices already appended shift
    // 0, 1, 2 to 8, 9, 10.
    EXPECT_EQ(wedge.vertex(0), 8u);
    EXPECT_EQ(wedge.vertex(1), 9u);
    EXPECT_EQ(wedge.vertex(2), 10u);
    // Normals from the wedge's own vertices; unused vertices keep (0, 1, 0).
    for (int v : {8, 9, 10}) EXPECT_EQ(object->vertices[size_t(v)], (Vertex{object->vertices[size_t(v)].x,
                                                                              object->vertices[size_t(v)].y,
                                                                              object->vertices[size_t(v)].z, ONE, 0, 0}));
    // Vertex 13 is the wedge's last point, which no face uses.
    EXPECT_EQ(object->vertices[13].ny, ONE);
    EXPECT_EQ(object->vertices[13].nx, 0);
}

TEST(Studio3dsReader, ComputesNormalsAndPlacesTexturePointsFromAbove) {
    RecordingMessages messages;
    auto object = Read(
        File({ObjectBlock("T", {Chunk(0x4100, {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), FaceList({{0, 1, 2}})})})}),
        messages);
    // The triangle lies flat in the file's z = 0 plane and its normal points along +z, which is
    // the object's +y.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(object->vertices[size_t(v)].ny, ONE);
    // After the corners come three texture pairs. The first value follows x: 0 gives 4096 and 1
    // gives 12288. The second follows the object's z: -1 gives 4096 and 0 gives 12288.
    EXPECT_EQ(test::FaceWords(*object),
              (std::vector<uint32_t>{3, 0xFFFFFF, 0, 1, 2, 4096, 12288, 12288, 12288, 4096, 4096}));
}

TEST(Studio3dsReader, SkipsWhatOtherToolsWrite) {
    const Bytes plain = File({ObjectBlock("Cube", {Chunk(0x4100, {VertexList(CUBE), FaceList(CUBE_FACES)})})});
    const Bytes mapping = Chunk(0x4140, {Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
    const Bytes matrix = Chunk(0x4160, {Bytes(48, 0)});
    const Bytes material = Chunk(0x4130, {Name("Paint"), Raw({1, 0, 0, 0})});
    const Bytes smoothing = Chunk(0x4150, {Bytes(4 * CUBE_FACES.size(), 1)});
    const Bytes camera = ObjectBlock("Camera01", {Chunk(0x4700, {Bytes(32, 0)})});
    const Bytes light = ObjectBlock("Light01", {Chunk(0x4600, {Bytes(12, 0)})});
    // Well formed on its own, so reading it would add a ninth vertex. Only the first mesh of an
    // object block counts.
    const Bytes secondMesh = Chunk(0x4100, {VertexList({{9, 9, 9}}), FaceList({{0, 0, 0}})});
    Bytes editor = Chunk(0x3D3E, {Raw({3, 0, 0, 0})});
    for (const Bytes& part :
         {Chunk(0xAFFF, {Chunk(0xA000, {Name("Paint")})}), camera,
          ObjectBlock("Cube", {Chunk(0x4100, {VertexList(CUBE), mapping, matrix, FaceList(CUBE_FACES, {material, smoothing})}),
                               secondMesh}),
          light})
        editor.insert(editor.end(), part.begin(), part.end());
    // Built by hand because File puts the editor chunk first in the main chunk, and here another
    // chunk has to come before it.
    const Bytes rich = Chunk(0x4D4D, {Chunk(0x0002, {Raw({3, 0, 0, 0})}), Chunk(0x3D3D, {editor}),
                                      Chunk(0xB000, {Chunk(0xB002, {Bytes(20, 0)})})});
    RecordingMessages messages;
    auto fromRich = Read(rich, messages);
    auto fromPlain = Read(plain, messages);
    EXPECT_TRUE(messages.Silent());
    EXPECT_EQ(fromRich->vertexCount, 8u);
    EXPECT_TRUE(test::SameDocument(*fromRich, *fromPlain));
}

TEST(Studio3dsReader, AVertexListWithoutFacesAddsStandingNormals) {
    RecordingMessages messages;
    auto object = Read(File({ObjectBlock("P", {Chunk(0x4100, {VertexList({{1, 2, 3}})})})}), messages);
    ASSERT_EQ(object->vertexCount, 1u);
    // The point (1, 2, 3) turns into (1, 3, -2), with the upright normal (0, 1, 0).
    EXPECT_EQ(object->vertices[0], (Vertex{ONE, 3 * ONE, -2 * ONE, 0, ONE, 0}));
    EXPECT_EQ(object->stats.faceCount, 0);
}

TEST(Studio3dsReader, RejectsBadFilesAndKeepsTheDocument) {
    const Bytes good = File({ObjectBlock("T", {Chunk(0x4100, {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                                               FaceList({{0, 1, 2}})})})});
    Bytes longChunk = good;
    // Byte 8 is the low byte of the editor chunk's length, after the main header's six bytes and
    // the editor's two-byte id. It goes from 80 to 81, while the main chunk has just 80 bytes of
    // content.
    longChunk[8] += 1;  // the editor chunk now reaches past the main chunk
    // The first cases are a main id with no length, and a file whose outermost chunk is not the
    // main one. After the overlong editor chunk come a corner index past the only vertex, faces
    // without a vertex list, a name with no terminating zero, and leftovers too short for a chunk
    // header. In the last case the 10 extra bytes equal the size of the chunk that follows, so the
    // mesh ends on a chunk boundary and only its parent's end shows the error.
    const Bytes cases[] = {
        Raw({'M', 'M'}),
        Chunk(0x3D3D, {}),
        longChunk,
        File({ObjectBlock("T", {Chunk(0x4100, {VertexList({{0, 0, 0}}), FaceList({{0, 0, 1}})})})}),
        File({ObjectBlock("T", {Chunk(0x4100, {FaceList({{0, 0, 0}})})})}),
        File({Chunk(0x4000, {Raw({'n', 'o', 'z', 'e', 'r', 'o'})})}),
        File({Chunk(0x4000, {Name("T"), Raw({0, 0x41, 3})})}),
        File({Chunk(0x4000, {Name("T"), Raw({0, 0x41, 3, 0, 0})})}),  // one byte short of a header, at the file's end
        // Headers that claim no content, or less than themselves.
        File({ObjectBlock("T", {Chunk(0x4100, {Raw({0x10, 0x41, 0, 0, 0, 0}), FaceList({})})})}),
        File({ObjectBlock("T", {Chunk(0x4100, {Raw({0x10, 0x41, 5, 0, 0, 0}), FaceList({})})})}),
        // Lists whose counts run past their chunk, into the next one.
        File({ObjectBlock("T", {Chunk(0x4100, {Claiming(VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 4),
                                               FaceList({{0, 1, 2}})})})}),
        File({ObjectBlock("T", {Chunk(0x4100, {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                               Claiming(FaceList({{0, 1, 2}}), 2), FaceList({{0, 1, 2}})})})}),
        // A mesh that reaches past its object block over a whole chunk of the editor.
        File({ObjectBlock("T", {Longer(Chunk(0x4100, {VertexList({{0, 0, 0}})}), 10)}), Chunk(0x3D3E, {Raw({3, 0, 0, 0})})}),
    };
    for (const Bytes& bad : cases) {
        // Fresh for each case, so the comparison below also proves that the message is shown
        // exactly once.
        RecordingMessages messages;
        Read(bad, messages, false);
        EXPECT_EQ(messages.shown, std::vector<std::string>{text::NOT_VALID_3DS});
    }
    EXPECT_EQ(test::MergeEveryPrefix(good, Read3ds), 0);
}

TEST(Studio3dsReader, MergeLeavesTheNormalsAndTexturePointsOfTheObjectAlone) {
    auto object = EmptyObject();
    // A triangle in the ground plane whose normals were set by hand to lean.
    test::AddVertex(*object, 0, 0, 0, ONE, 0, 0);
    test::AddVertex(*object, ONE, 0, 0, ONE, 0, 0);
    test::AddVertex(*object, 0, 0, ONE, ONE, 0, 0);
    test::AddTriangle(*object, 0, 1, 2, 7, {1, 2, 3, 4, 5, 6});
    object->stSelected.fill(1);  // points the user had selected stay where they are
    const auto before = test::FaceWords(*object);
    RecordingMessages messages;
    ASSERT_TRUE(LoadObjectBytes(File({ObjectBlock("Cube", {Chunk(0x4100, {VertexList(CUBE), FaceList(CUBE_FACES)})})}),
                                LoadMode::Merge, *object, Read3ds, messages));
    // Recomputed normals would be vertical for this flat triangle, so an nx still at ONE shows
    // they were left alone.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(object->vertices[size_t(v)].nx, ONE) << v;
    const auto after = test::FaceWords(*object);
    // The first 11 words are the old triangle's whole record, texture points included.
    EXPECT_EQ(std::vector<uint32_t>(after.begin(), after.begin() + 11), before);
    // Word 5 of a record, after the type, material and three corners, is its first texture value.
    EXPECT_NE(object->faces[11 + 5], 0u);  // the cube's own points are placed from above
}

TEST(Studio3dsReader, MergePastTheVertexCapacityChangesNothing) {
    auto object = EmptyObject();
    // Leaves room for two vertices, and the file brings three. None may be added, not even the two
    // that would fit.
    for (int i = 0; i < MAX_VERTICES - 2; ++i) test::AddVertex(*object, i, 0, 0);
    RecordingMessages messages;
    const Bytes file = File({ObjectBlock("T", {Chunk(0x4100, {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})})})});
    EXPECT_FALSE(LoadObjectBytes(file, LoadMode::Merge, *object, Read3ds, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::TOO_MANY_VERTICES});
    EXPECT_EQ(object->vertexCount, uint32_t(MAX_VERTICES - 2));
}

TEST(Studio3dsReader, MergeUpToTheCapacitiesReadsAndPastThemChangesNothing) {
    // Two object blocks: one past the vertex capacity, the first still fits and the second does not.
    const Bytes file = File({ObjectBlock("Cube", {Chunk(0x4100, {VertexList(CUBE), FaceList(CUBE_FACES)})}),
                             ObjectBlock("Wedge", {Chunk(0x4100, {VertexList(WEDGE), FaceList(WEDGE_FACES)})})});
    // The totals the file adds: 8 + 6 vertices and 4 + 1 triangles.
    test::ExpectMergeUpToTheCapacities(file, Read3ds, 14, 5);
}

}  // namespace
}  // namespace gv
