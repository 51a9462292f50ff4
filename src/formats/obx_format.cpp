/*
 * Reads and writes OBX files: an eight-byte header, a payload of 32-bit words that may be
 * scrambled, and a texture name after it. ReadObx checks the header, unscrambles a copy of the
 * payload and has ParsePayload turn it into an ObxPayload; it appends to the object only after the
 * file and the combined totals have passed. EncodeObx builds the same layout in memory for
 * WriteObx, which first asks ObxCanStoreTexturePoints. Texture points are shifted by ST_SHIFT in
 * both directions.
 */
#include "formats/obx_format.h"

#include <algorithm>
#include <cstdint>

#include "formats/byte_cursor.h"
#include "formats/file_io.h"
#include "formats/scrambler.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

constexpr size_t HEADER_BYTES = 8;
constexpr size_t VERTEX_BYTES = 24;
// Texture points carry 16 fraction bits in the file, 6 in memory.
constexpr int ST_SHIFT = 10;
// Flags, count, 8000 vertices, 8000 triangles, and a texture name.
constexpr size_t MAX_OBX_BYTES = HEADER_BYTES + 8 + VERTEX_BYTES * MAX_VERTICES +
                                 4 * size_t(MAX_STREAM_WORDS) + 4096;

struct ObxPayload {
    uint32_t flags = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> faceWords;  // records as they will be stored, end word excluded
    int faceCount = 0;
};

bool ReadVertices(ByteCursor& cursor, uint32_t count, std::vector<Vertex>& out) {
    out.resize(count);
    for (Vertex& v : out) {
        if (!cursor.ReadI32(v.x) || !cursor.ReadI32(v.y) || !cursor.ReadI32(v.z) ||
            !cursor.ReadI32(v.nx) || !cursor.ReadI32(v.ny) || !cursor.ReadI32(v.nz))
            return false;
    }
    return true;
}

// Converts one record to memory form; false when it runs past the payload or
// names a vertex the file does not have.
bool ReadFaceRecord(ByteCursor& cursor, const FaceLayout& layout, uint32_t type, uint32_t vertexCount,
                    uint32_t offset, std::vector<uint32_t>& out) {
    const size_t start = out.size();
    out.resize(start + layout.words);
    out[start] = type;
    for (int i = 1; i < layout.words; ++i)
        if (!cursor.ReadU32(out[start + i])) return false;
    // The view points into the vector, so it is made after the resize and must not outlive this
    // record: the next resize may move the words.
    FaceView face(&out[start], layout);
    for (int k = 0; k < layout.vertexCount; ++k) {
        // Checked before the offset is added, against this file's own vertices. With 4 vertices in
        // the file and 100 already in the object, index 3 becomes 103 and index 4 fails.
        if (face.vertex(k) >= vertexCount) return false;
        face.vertex(k) += offset;
    }
    for (int k = 0; k < layout.stCount; ++k) {
        // A stored 65536 (1.0) becomes 64; the low ten bits are dropped.
        face.s(k) >>= ST_SHIFT;
        face.t(k) >>= ST_SHIFT;
    }
    return true;
}

// These return null when the payload is good, else the text that says why
// not: a file that holds more than the tables can is told apart from a
// damaged one.
const char* ReadFaces(ByteCursor& cursor, uint32_t vertexCount, uint32_t offset, ObxPayload& payload) {
    // EncodeObx writes no end word, so running out of payload ends the list just as FACE_END does.
    while (cursor.Remaining() >= 4) {
        uint32_t type;
        cursor.ReadU32(type);
        if (type == FACE_END) break;
        const FaceLayout* layout = LayoutOf(type);
        if (!layout) return text::NOT_VALID_OBX;
        if (payload.faceCount >= MAX_FACES) return text::TOO_MANY_FACES;
        if (!ReadFaceRecord(cursor, *layout, type, vertexCount, offset, payload.faceWords))
            return text::NOT_VALID_OBX;
        ++payload.faceCount;
    }
    return nullptr;
}

const char* ParsePayload(std::span<const uint8_t> bytes, uint32_t offset, ObxPayload& payload) {
    ByteCursor cursor(bytes);
    uint32_t count;
    if (!cursor.ReadU32(payload.flags) || !cursor.ReadU32(count)) return text::NOT_VALID_OBX;
    // Tested before ReadVertices sizes its vector by the count. 48 bytes left hold two vertices,
    // so a count of 3, needing 72, means a damaged file; only a count that the payload really
    // backs is reported as too many.
    if (count * VERTEX_BYTES > cursor.Remaining()) return text::NOT_VALID_OBX;
    if (count > MAX_VERTICES) return text::TOO_MANY_VERTICES;
    if (!ReadVertices(cursor, count, payload.vertices)) return text::NOT_VALID_OBX;
    return ReadFaces(cursor, count, offset, payload);
}

// The first line of the rest of the file, at most 299 characters; a zero
// byte ends it too. The line end is not part of the name: no other format
// could store it.
std::string ReadTextureName(std::span<const uint8_t> rest) {
    std::string name;
    for (uint8_t byte : rest) {
        if (byte == 0 || byte == '\r' || byte == '\n' || name.size() == MAX_TEXTURE_NAME) break;
        name.push_back(static_cast<char>(byte));
    }
    return name;
}

bool Fail(Messages& messages, const char* text) {
    messages.ShowMessage(text);
    return false;
}

}  // namespace

bool ReadObx(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    ByteCursor cursor(bytes);
    uint8_t signature[3] = {};
    uint8_t tag = 0;
    int32_t payloadSize = 0;
    if (!cursor.ReadBytes(signature) || signature[0] != 'O' || signature[1] != 'B' || signature[2] != 'X' ||
        !cursor.ReadU8(tag) || !cursor.ReadI32(payloadSize))
        return Fail(messages, text::NOT_VALID_OBX);
    // The payload holds at least the flags and the vertex count, and whole words only. A negative
    // size fails the first test, before the cast to size_t could make it huge.
    if (payloadSize < 8 || payloadSize % 4 != 0 || size_t(payloadSize) > cursor.Remaining())
        return Fail(messages, text::NOT_VALID_OBX);

    // A copy, because unscrambling works in place and the input is const.
    std::vector<uint8_t> payloadBytes(cursor.Rest().begin(), cursor.Rest().begin() + payloadSize);
    cursor.Skip(size_t(payloadSize));
    if (tag == OBX_SCRAMBLED) ScramblePayload(payloadBytes);

    const uint32_t offset = object.vertexCount;
    ObxPayload payload;
    if (const char* failure = ParsePayload(payloadBytes, offset, payload)) return Fail(messages, failure);
    // ParsePayload has checked the file by itself; in a merge the old vertices count too.
    if (offset + payload.vertices.size() > MAX_VERTICES) return Fail(messages, text::TOO_MANY_VERTICES);

    auto end = countFaces(object, messages);
    if (!end) return false;
    if (object.stats.faceCount + payload.faceCount > MAX_FACES) return Fail(messages, text::TOO_MANY_FACES);

    object.flags = payload.flags;
    object.textureName = ReadTextureName(cursor.Rest());
    for (const Vertex& v : payload.vertices) AppendVertex(object, v);
    // The records lie end to end without lengths, so each one's type word gives the step to the
    // next. LayoutOf cannot return null here, as ReadFaces let no unknown type through.
    for (size_t at = 0; at < payload.faceWords.size();) {
        const size_t words = size_t(LayoutOf(payload.faceWords[at])->words);
        AppendFaceRecord(object, *end, std::span(payload.faceWords).subspan(at, words));
        at += words;
    }
    return true;
}

const ObjectFormat& ObxFormat() {
    static const ObjectFormat format{ReadObx, MAX_OBX_BYTES, text::NOT_VALID_OBX, nullptr};
    return format;
}

std::vector<uint8_t> EncodeObx(const ObjectRecord& object, uint8_t scrambleTag) {
    ByteWriter payload;
    payload.U32(object.flags);
    payload.U32(object.vertexCount);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const Vertex& v = object.vertices[i];
        for (Fixed16 word : {v.x, v.y, v.z, v.nx, v.ny, v.nz}) payload.I32(word);
    }
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        // Faces are shifted in a copy, since the view is const. The buffer has the size of a
        // triangle record, so no layout may be longer.
        uint32_t words[TRIANGLE_LAYOUT.words];
        std::copy(face.words(), face.words() + face.layout().words, words);
        FaceView stored(words, face.layout());
        for (int k = 0; k < face.stCount(); ++k) {
            // Undoes the reader's shift: 64 becomes 65536 again. Nothing here checks the range, so
            // a caller must have asked ObxCanStoreTexturePoints first, or high bits are lost.
            stored.s(k) = static_cast<int32_t>(static_cast<uint32_t>(face.s(k)) << ST_SHIFT);
            stored.t(k) = static_cast<int32_t>(static_cast<uint32_t>(face.t(k)) << ST_SHIFT);
        }
        for (int i = 0; i < face.layout().words; ++i) payload.U32(words[i]);
    });
    if (scrambleTag == OBX_SCRAMBLED) ScramblePayload(payload.bytes);

    ByteWriter file;
    file.Text("OBX");
    file.U8(scrambleTag);
    file.U32(static_cast<uint32_t>(payload.bytes.size()));
    file.Bytes(payload.bytes);
    file.Text(object.textureName);
    return file.bytes;
}

bool ObxCanStoreTexturePoints(const ObjectRecord& object) {
    // The values that survive the shift by ten bits are -2097152 to 2097151; 2097152 would become
    // 2^31, one more than an int32_t holds.
    constexpr int32_t LIMIT = INT32_MAX >> ST_SHIFT;
    constexpr int32_t FLOOR = INT32_MIN >> ST_SHIFT;
    bool storable = true;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        for (int k = 0; k < face.stCount(); ++k)
            for (int32_t value : {face.s(k), face.t(k)}) storable &= value >= FLOOR && value <= LIMIT;
    });
    return storable;
}

bool WriteObx(const std::string& path, const ObjectRecord& object, Messages& messages) {
    if (!ObxCanStoreTexturePoints(object)) return Fail(messages, text::TEXTURE_POINTS_NOT_OBX);
    if (WriteFileAtomically(path, EncodeObx(object))) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

}  // namespace gv
