#include "formats/legacy_3d_reader.h"

#include "formats/byte_cursor.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

// 65535 vertices and 65535 records of 262 bytes.
constexpr size_t MAX_3D1_BYTES = 6 + 6 * 65535 + 2 + 65535 * 262;
// A 3D2 file has no record count; its records are read to the end.
constexpr size_t MAX_3D2_BYTES = size_t(64) << 20;
constexpr uint32_t IMPORT_MATERIAL = 0xFFFFFF;
constexpr Fixed16 LINE_RADIUS = 0x20000;  // 2.0
// A side byte of 255 says that side of the polygon does not exist.
constexpr uint8_t NO_SIDE = 255;

struct LegacyRead {
    ByteCursor cursor;
    ObjectRecord& object;
    Messages& messages;
    bool is3d2;
    uint32_t offset = 0;
    uint32_t fileVertices = 0;
    size_t facesEnd = 0;
    bool endMark = false;  // the last record read was the end mark 255
};

bool Reject(LegacyRead& r, const char* text = text::CANNOT_LOAD_FILE) {
    r.messages.ShowMessage(text);
    return false;
}

bool ReadVertices(LegacyRead& r) {
    uint16_t count;
    if (!r.cursor.Skip(4) || !r.cursor.ReadU16(count) || r.cursor.Remaining() / 6 < count) return Reject(r);
    if (count > MAX_VERTICES - r.object.vertexCount) return Reject(r, text::TOO_MANY_VERTICES);
    r.offset = r.object.vertexCount;
    r.fileVertices = count;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t p[3];
        r.cursor.ReadU16(p[0]), r.cursor.ReadU16(p[1]), r.cursor.ReadU16(p[2]);
        const auto fixed = [](uint16_t word) { return static_cast<int32_t>(uint32_t(int16_t(word)) << 16); };
        // x = X, y = -Z, z = -Y in whole units; -(-32768) wraps as the words do.
        AppendVertex(r.object, {fixed(p[0]), WrapSub(0, fixed(p[2])), WrapSub(0, fixed(p[1])), 0, 0, 0});
    }
    return true;
}

bool AppendFace(LegacyRead& r, std::span<const uint32_t> record) {
    return AppendFaceRecord(r.object, r.facesEnd, record) || Reject(r, text::TOO_MANY_FACES);
}

bool AppendTriangle(LegacyRead& r, uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t record[11] = {FACE_TRIANGLE, IMPORT_MATERIAL, r.offset + a, r.offset + b, r.offset + c};
    return AppendFace(r, record);
}

// c indices and two side bytes: fans (i0, i(k-1), i(k)) in front and
// (i(k-1), i0, i(k)) behind; two indices make a line.
bool ReadPolygon(LegacyRead& r, uint8_t corners) {
    uint8_t index[252], side[2];
    if (!r.cursor.ReadBytes({index, corners}) || !r.cursor.ReadBytes(side)) return Reject(r);
    for (int k = 0; k < corners; ++k)
        if (index[k] >= r.fileVertices) return Reject(r);
    if (corners == 2) {
        const uint32_t record[10] = {FACE_LINE, IMPORT_MATERIAL, uint32_t(LINE_RADIUS), uint32_t(LINE_RADIUS),
                                     r.offset + index[0], r.offset + index[1]};
        return AppendFace(r, record);
    }
    if (side[0] != NO_SIDE)
        for (int k = 2; k < corners; ++k)
            if (!AppendTriangle(r, index[0], index[k - 1], index[k])) return false;
    if (side[1] != NO_SIDE)
        for (int k = 2; k < corners; ++k)
            if (!AppendTriangle(r, index[k - 1], index[0], index[k])) return false;
    return true;
}

bool ReadRecord(LegacyRead& r) {
    uint8_t type;
    if (!r.cursor.ReadU8(type)) return Reject(r);
    r.endMark = type == 255;
    if (r.endMark) return true;
    size_t skipped = 0;
    if (type == 0 || type == 253) skipped = 5;
    else if (type == 1) skipped = 3;
    else if (type == 254) skipped = 8;
    else if (!ReadPolygon(r, type)) return false;
    // Every 3D2 record but the end mark carries four more bytes.
    if (r.is3d2) skipped += 4;
    return r.cursor.Skip(skipped) || Reject(r);
}

bool ReadLegacy(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages, bool is3d2) {
    LegacyRead r{ByteCursor(bytes), object, messages, is3d2};
    const auto end = countFaces(object, messages);
    if (!end) return false;
    r.facesEnd = *end;
    if (!ReadVertices(r)) return false;
    if (is3d2) {
        while (!r.cursor.AtEnd())
            if (!ReadRecord(r)) return false;
        // A 3D2 file ends with its end mark; without it the file was cut.
        return r.endMark || Reject(r);
    }
    uint16_t records;
    if (!r.cursor.ReadU16(records)) return Reject(r);
    for (uint16_t i = 0; i < records; ++i)
        if (!ReadRecord(r)) return false;
    return true;
}

}  // namespace

bool Read3d1(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    return ReadLegacy(bytes, object, messages, false);
}

bool Read3d2(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    return ReadLegacy(bytes, object, messages, true);
}

const ObjectFormat& Format3d1() {
    static const ObjectFormat format{Read3d1, MAX_3D1_BYTES, text::CANNOT_LOAD_FILE, nullptr};
    return format;
}

const ObjectFormat& Format3d2() {
    static const ObjectFormat format{Read3d2, MAX_3D2_BYTES, text::CANNOT_LOAD_FILE, nullptr};
    return format;
}

}  // namespace gv
