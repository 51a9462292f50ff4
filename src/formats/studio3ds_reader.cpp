#include "formats/studio3ds_reader.h"

#include <cmath>

#include "formats/byte_cursor.h"
#include "formats/mesh_import.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

// Files from modelling tools also carry materials, bitmaps and animation.
constexpr size_t MAX_3DS_BYTES = size_t(256) << 20;
constexpr size_t HEADER_BYTES = 6;

constexpr uint16_t MAIN = 0x4D4D;
constexpr uint16_t EDITOR = 0x3D3D;
constexpr uint16_t OBJECT_BLOCK = 0x4000;
constexpr uint16_t TRIANGLE_MESH = 0x4100;
constexpr uint16_t VERTEX_LIST = 0x4110;
constexpr uint16_t FACE_LIST = 0x4120;
// White, textured, specular, environment factor 254, opaque.
constexpr uint32_t IMPORT_MATERIAL = 0xFFFFFF;

struct Chunk {
    uint16_t id = 0;
    size_t content = 0;  // first byte after the header
    size_t end = 0;      // one past the last byte
};

struct Read {
    std::span<const uint8_t> bytes;
    ObjectRecord& object;
    Messages& messages;
    size_t facesEnd = 0;
};

struct Mesh {
    uint32_t offset = 0;  // where this mesh's vertices start in the object
    uint32_t count = 0;
};

bool Invalid(Read& r, const char* text = text::NOT_VALID_3DS) {
    r.messages.ShowMessage(text);
    return false;
}

// The chunk at `at`, which must lie wholly inside its parent.
bool ReadChunk(const Read& r, size_t at, size_t parentEnd, Chunk& chunk) {
    if (parentEnd - at < HEADER_BYTES) return false;
    ByteCursor cursor(r.bytes.subspan(at, HEADER_BYTES));
    uint32_t length;
    cursor.ReadU16(chunk.id);
    cursor.ReadU32(length);
    if (length < HEADER_BYTES || length > parentEnd - at) return false;
    chunk.content = at + HEADER_BYTES;
    chunk.end = at + length;
    return true;
}

// Visits the sub-chunks from `from` to the parent's end; visit returns false
// to fail the read, or sets `stop` to leave the rest alone.
template <class Visit>
bool ForEachChunk(Read& r, size_t from, size_t parentEnd, Visit&& visit) {
    bool stop = false;
    for (size_t at = from; at < parentEnd && !stop;) {
        Chunk chunk;
        if (!ReadChunk(r, at, parentEnd, chunk)) return Invalid(r);
        if (!visit(chunk, stop)) return false;
        at = chunk.end;
    }
    return true;
}

Fixed16 ToFixed(float value) { return TruncateToInt32(65536.0 * double(value)); }

bool ReadVertexList(Read& r, const Chunk& chunk, Mesh& mesh) {
    ByteCursor cursor(r.bytes.subspan(chunk.content, chunk.end - chunk.content));
    uint16_t count;
    if (!cursor.ReadU16(count) || cursor.Remaining() / 12 < count) return Invalid(r);
    if (count > MAX_VERTICES - r.object.vertexCount) return Invalid(r, text::TOO_MANY_VERTICES);
    mesh = {r.object.vertexCount, count};
    for (uint16_t i = 0; i < count; ++i) {
        float x, y, z;
        cursor.ReadF32(x), cursor.ReadF32(y), cursor.ReadF32(z);
        // The same axis change as GEO; the normal stands up until faces say otherwise.
        AppendVertex(r.object, {ToFixed(x), ToFixed(z), WrapSub(0, ToFixed(y)), 0, FIXED_ONE, 0});
    }
    return true;
}

bool ReadFaceList(Read& r, const Chunk& chunk, const Mesh& mesh) {
    ByteCursor cursor(r.bytes.subspan(chunk.content, chunk.end - chunk.content));
    uint16_t count;
    if (!cursor.ReadU16(count) || cursor.Remaining() / 8 < count) return Invalid(r);
    const int firstFace = r.object.stats.faceCount;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t corner[3], flags;
        cursor.ReadU16(corner[0]), cursor.ReadU16(corner[1]), cursor.ReadU16(corner[2]), cursor.ReadU16(flags);
        uint32_t record[11] = {FACE_TRIANGLE, IMPORT_MATERIAL};
        for (int k = 0; k < 3; ++k) {
            if (corner[k] >= mesh.count) return Invalid(r);
            record[2 + k] = mesh.offset + corner[k];
        }
        if (!AppendFaceRecord(r.object, r.facesEnd, record)) return Invalid(r, text::TOO_MANY_FACES);
    }
    AccumulateFaceNormals(r.object, firstFace, mesh.offset);
    return true;
}

// Only the vertex list and the face list are taken; the mesh ends at the
// face list, whose own sub-chunks (materials, smoothing groups) are skipped.
bool ReadMesh(Read& r, const Chunk& meshChunk) {
    Mesh mesh;
    return ForEachChunk(r, meshChunk.content, meshChunk.end, [&](const Chunk& chunk, bool& stop) {
        if (chunk.id == VERTEX_LIST) return ReadVertexList(r, chunk, mesh);
        if (chunk.id != FACE_LIST) return true;
        stop = true;
        return ReadFaceList(r, chunk, mesh);
    });
}

// A name up to its zero byte, then sub-chunks; only the first mesh is read,
// and a block without one (a camera, a light) adds nothing.
bool ReadObjectBlock(Read& r, const Chunk& block) {
    size_t at = block.content;
    while (at < block.end && r.bytes[at] != 0) ++at;
    if (at == block.end) return Invalid(r);
    return ForEachChunk(r, at + 1, block.end, [&](const Chunk& chunk, bool& stop) {
        if (chunk.id != TRIANGLE_MESH) return true;
        stop = true;
        return ReadMesh(r, chunk);
    });
}

bool ReadEditor(Read& r, const Chunk& editor) {
    return ForEachChunk(r, editor.content, editor.end, [&](const Chunk& chunk, bool&) {
        return chunk.id != OBJECT_BLOCK || ReadObjectBlock(r, chunk);
    });
}

}  // namespace

bool Read3ds(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    Read r{bytes, object, messages};
    const auto end = countFaces(object, messages);
    if (!end) return false;
    r.facesEnd = *end;
    const int firstFace = object.stats.faceCount;
    Chunk main;
    if (!ReadChunk(r, 0, bytes.size(), main) || main.id != MAIN) return Invalid(r);
    const bool read = ForEachChunk(r, main.content, main.end, [&](const Chunk& chunk, bool&) {
        return chunk.id != EDITOR || ReadEditor(r, chunk);
    });
    return read && PlaceImportedFaces(object, firstFace, messages);
}

const ObjectFormat& Studio3dsFormat() {
    static const ObjectFormat format{Read3ds, MAX_3DS_BYTES, text::NOT_VALID_3DS, text::CANNOT_OPEN_FILE};
    return format;
}

}  // namespace gv
