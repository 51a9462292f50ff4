#include "formats/geo_reader.h"

#include <cmath>
#include <string_view>

#include "formats/mesh_import.h"
#include "formats/text_cursor.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

// Far more than the largest object with every section written.
constexpr size_t MAX_GEO_BYTES = size_t(64) << 20;
constexpr double ST_UNIT = 64;  // the file counts texels of a 256-texel texture

enum class Step { NEXT, STOP, FAIL };

struct GeoRead {
    TextCursor text;
    ObjectRecord& object;
    Messages& messages;
    uint32_t offset;            // the vertex count before the read
    uint32_t fileVertices = 0;  // N of the file; its indices must stay below
    size_t end = 0;             // where the next face goes
};

bool Reject(GeoRead& r, const char* text) {
    r.messages.ShowMessage(text);
    return false;
}

Step Fail(GeoRead& r, const char* text) {
    Reject(r, text);
    return Step::FAIL;
}

// A field missing from a face record, or a type that is no number, ends the
// face part, unless the file ends there: a version-3 file ends with its "0"
// line, so it was cut.
Step Missing(GeoRead& r) { return r.text.AtEnd() ? Fail(r, text::NOT_VALID_GEO) : Step::STOP; }

// trunc(value), keeping the low 32 bits of the 64-bit integer, so that an
// unsigned word written out reads back as the same signed word.
int32_t TruncateLow32(double value) {
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole))));
}

Fixed16 ToFixed(float value, float scale) { return TruncateToInt32(65536.0 * double(value) * double(scale)); }

// A file point (X, Y, Z) is the object point (X, Z, -Y).
bool ReadVertexLine(GeoRead& r, float scale, bool withNormal) {
    const auto line = r.text.ReadLine();
    if (!line) return false;
    TextCursor fields(*line);
    float p[3], n[3] = {0, 0, 0};
    if (!fields.ReadFloat(p[0]) || !fields.ReadFloat(p[1]) || !fields.ReadFloat(p[2])) return false;
    // A normal missing from the line (or from its end) counts as not computed.
    if (withNormal && fields.ReadFloat(n[0]) && fields.ReadFloat(n[1])) fields.ReadFloat(n[2]);
    const Vertex v{ToFixed(p[0], scale), ToFixed(p[2], scale), WrapSub(0, ToFixed(p[1], scale)),
                   ToFixed(n[0], 1), ToFixed(n[2], 1), WrapSub(0, ToFixed(n[1], 1))};
    return AppendVertex(r.object, v);
}

bool ReadVertices(GeoRead& r, uint32_t count, float scale, bool withNormals) {
    if (count > MAX_VERTICES - r.offset) return Reject(r, text::TOO_MANY_VERTICES);
    r.fileVertices = count;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadVertexLine(r, scale, withNormals)) return Reject(r, text::NOT_VALID_GEO);
    return true;
}

Step Append(GeoRead& r, FaceView face) {
    for (int k = 0; k < face.vertexCount(); ++k) {
        if (face.vertex(k) >= r.fileVertices) return Fail(r, text::NOT_VALID_GEO);
        face.vertex(k) += r.offset;
    }
    const std::span<const uint32_t> record(face.words(), size_t(face.layout().words));
    if (!AppendFaceRecord(r.object, r.end, record)) return Fail(r, text::TOO_MANY_FACES);
    return Step::NEXT;
}

// Every kind is written as: vertices, material, radii, texture points.
Step ReadFace(GeoRead& r, uint32_t type) {
    uint32_t words[11] = {type};
    FaceView face(words, *LayoutOf(type));
    for (int k = 0; k < face.vertexCount(); ++k)
        if (!r.text.ReadU32(face.vertex(k))) return Missing(r);
    if (!r.text.ReadU32(face.material())) return Missing(r);
    double value;
    for (int k = 0; k < face.layout().radiusCount; ++k) {
        if (!r.text.ReadDouble(value)) return Missing(r);
        face.radius(k) = TruncateLow32(value * 65536.0);
    }
    for (int k = 0; k < face.stCount(); ++k) {
        if (!r.text.ReadDouble(value)) return Missing(r);
        face.s(k) = TruncateLow32(value * ST_UNIT);
        if (!r.text.ReadDouble(value)) return Missing(r);
        face.t(k) = TruncateLow32(value * ST_UNIT);
    }
    return Append(r, face);
}

// The count on the rest of a section's first line.
bool ReadSectionCount(GeoRead& r, uint32_t& count) {
    const auto rest = r.text.ReadLine();
    return rest && TextCursor(*rest).ReadU32(count);
}

Step ReadRelativeVertices(GeoRead& r) {
    uint32_t count;
    if (!ReadSectionCount(r, count)) return Fail(r, text::NOT_VALID_GEO);
    ObjectRecord& object = r.object;
    if (count > uint32_t(MAX_RELATIVE_VERTICES - object.relativeVertexCount))
        return Fail(r, text::TOO_MANY_RELATIVE_VERTICES);
    for (uint32_t i = 0; i < count; ++i) {
        const auto line = r.text.ReadLine();
        if (!line) return Fail(r, text::NOT_VALID_GEO);
        TextCursor f(*line);
        RelativeVertex rv;
        if (!f.ReadI32(rv.a) || !f.ReadI32(rv.b) || !f.ReadI32(rv.c) || !f.ReadI32(rv.r1) || !f.ReadI32(rv.r2) ||
            !f.ReadI32(rv.r3) || !f.ReadI32(rv.vertex))
            return Fail(r, text::NOT_VALID_GEO);
        if (rv.vertex < 0 || uint32_t(rv.vertex) >= r.fileVertices) return Fail(r, text::NOT_VALID_GEO);
        rv.vertex += int32_t(r.offset);
        object.relativeVertices[object.relativeVertexCount++] = rv;
    }
    return Step::NEXT;
}

// Sections the editor does not know carry a count of lines to pass over.
Step SkipSection(GeoRead& r) {
    uint32_t count;
    if (!ReadSectionCount(r, count)) return Fail(r, text::NOT_VALID_GEO);
    for (uint32_t i = 0; i < count; ++i)
        if (!r.text.ReadLine()) return Fail(r, text::NOT_VALID_GEO);
    return Step::NEXT;
}

Step ReadEntry(GeoRead& r) {
    uint32_t type;
    if (!r.text.ReadU32(type)) return Missing(r);
    switch (type) {
        case FACE_END: return Step::STOP;
        case FACE_SPRITE:
        case FACE_LINE:
        case FACE_TRIANGLE: return ReadFace(r, type);
        case 9: return ReadRelativeVertices(r);
        default: return SkipSection(r);
    }
}

bool ReadFacePart(GeoRead& r, Step (*entry)(GeoRead&)) {
    r.end = *countFaces(r.object, r.messages);
    for (;;) {
        const Step step = entry(r);
        if (step == Step::FAIL) return false;
        if (step == Step::STOP) return true;
    }
}

void ReadTextureLine(ObjectRecord& object, std::string_view line) {
    TextCursor fields(line);
    uint32_t digit;
    std::string_view name;
    if (fields.ReadDigit(digit) && fields.ReadWord(name, GEO_MAX_TEXTURE_NAME)) SetTextureName(object, name);
    else SetTextureName(object, "");
}

// "N scale flags  width bottom top  s0 t0 ... s3 t3 flat"; fields missing from
// the end of the line keep their values.
bool ReadHeaderLine(ObjectRecord& object, std::string_view line, uint32_t& count, float& scale) {
    TextCursor f(line);
    if (!f.ReadU32(count)) return false;
    ShadowProperties& shadow = object.shadow;
    bool more = f.ReadFloat(scale) && f.ReadU32(object.flags) && f.ReadFloat(shadow.shadowWidth) &&
                f.ReadFloat(shadow.shadowBottom) && f.ReadFloat(shadow.shadowTop);
    for (ShadowSt& corner : shadow.shadowSt) more = more && f.ReadFloat(corner.s) && f.ReadFloat(corner.t);
    if (more) f.ReadI32(shadow.shadowFlat);
    if (scale == 0) scale = 1;
    return true;
}

bool ReadVersion3(GeoRead& r) {
    ObjectRecord& object = r.object;
    object.shadow.shadowSt = ShadowProperties{}.shadowSt;
    object.shadow.shadowFlat = 0;
    const auto textureLine = r.text.ReadLine();
    const auto headerLine = r.text.ReadLine();
    uint32_t count = 0;
    float scale = 1;
    if (!textureLine || !headerLine || !ReadHeaderLine(object, *headerLine, count, scale))
        return Reject(r, text::NOT_VALID_GEO);
    ReadTextureLine(object, *textureLine);
    return ReadVertices(r, count, scale, true) && ReadFacePart(r, ReadEntry);
}

// Version 1 faces: "3 v0 v1 v2 material" until the end of the file.
Step ReadVersion1Entry(GeoRead& r) {
    uint32_t type;
    if (!r.text.ReadU32(type)) return Step::STOP;
    if (type != FACE_TRIANGLE) return Fail(r, text::UNHANDLED_FACE_TYPE);
    uint32_t words[11] = {FACE_TRIANGLE};
    FaceView face(words, TRIANGLE_LAYOUT);
    for (int k = 0; k < 3; ++k)
        if (!r.text.ReadU32(face.vertex(k))) return Missing(r);
    if (!r.text.ReadU32(face.material())) return Missing(r);
    return Append(r, face);
}

bool ReadVersion1(GeoRead& r) {
    const auto countLine = r.text.ReadLine();
    uint32_t count;
    if (!countLine || !TextCursor(*countLine).ReadU32(count)) return Reject(r, text::NOT_VALID_GEO);
    r.object.flags = 0;
    if (!ReadVertices(r, count, 1, false)) return false;
    const int firstFace = r.object.stats.faceCount;
    if (!ReadFacePart(r, ReadVersion1Entry)) return false;
    AccumulateFaceNormals(r.object, firstFace, r.offset);
    return PlaceImportedFaces(r.object, firstFace, r.messages);
}

}  // namespace

bool ReadGeo(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    GeoRead r{TextCursor({reinterpret_cast<const char*>(bytes.data()), bytes.size()}), object, messages,
              object.vertexCount};
    if (!countFaces(object, messages)) return false;
    const auto signature = r.text.ReadLine();
    if (!signature || !signature->starts_with("3DG")) return Reject(r, text::NOT_VALID_GEO);
    const char version = signature->size() > 3 ? (*signature)[3] : '\0';
    if (version == '1') return ReadVersion1(r);
    if (version == '3') return ReadVersion3(r);
    // The 3DG4 export is not read back; the document stays as it was.
    return Reject(r, version == '4' ? text::UNDER_CONSTRUCTION : text::UNHANDLED_FILE_TYPE);
}

const ObjectFormat& GeoFormat() {
    static const ObjectFormat format{ReadGeo, MAX_GEO_BYTES, text::NOT_VALID_GEO, nullptr};
    return format;
}

}  // namespace gv
