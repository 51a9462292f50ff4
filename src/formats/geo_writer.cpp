/*
 * Writes an object as GEO version 3 text: header, vertices, faces, relative vertices and the
 * closing "0" line, all built in memory before the file is touched. Records after the header begin
 * with their line break instead of ending with it, so the header leaves its last line open.
 * WriteGeo checks the texture name first and reports a cut face stream last.
 */
#include "formats/geo_writer.h"

#include <algorithm>

#include "formats/file_io.h"
#include "formats/geo_reader.h"
#include "formats/text_cursor.h"
#include "formats/text_writer.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// Object units, rounded to single precision before printing.
double Units(int64_t fixed) { return static_cast<float>(double(fixed) / 65536.0); }

void WriteHeader(TextWriter& w, const ObjectRecord& object) {
    const ShadowProperties& shadow = object.shadow;
    // The reader expects a digit before the texture name and sets an empty name when it finds
    // none.
    w.Text("3DG3\r\n0 ");
    w.Text(object.textureName);
    w.Text("\r\n");
    w.Unsigned(object.vertexCount);
    // The scale is 1.0 because the positions below are already in object units; the reader
    // multiplies them by it.
    w.Text(" 1.0 ");
    w.Unsigned(object.flags);
    w.Text(" ");
    for (float value : {shadow.shadowWidth, shadow.shadowBottom, shadow.shadowTop}) {
        w.Char(' ');
        w.Fixed(value, 6);
    }
    w.Char(' ');
    for (const ShadowSt& corner : shadow.shadowSt) {
        w.Char(' ');
        w.Fixed(corner.s, 6);
        w.Char(' ');
        w.Fixed(corner.t, 6);
    }
    w.Char(' ');
    w.Signed(shadow.shadowFlat);
}

// The file's (X, Y, Z) is the object's (x, -z, y).
void WriteVertex(TextWriter& w, const Vertex& v) {
    w.Text("\r\n");
    w.Fixed(Units(v.x), 4);
    w.Char(' ');
    w.Fixed(Units(-int64_t(v.z)), 4);
    w.Char(' ');
    w.Fixed(Units(v.y), 4);
    w.Char('\t');
    w.Fixed(Units(v.nx), 6);
    w.Char(' ');
    w.Fixed(Units(-int64_t(v.nz)), 6);
    w.Char(' ');
    w.Fixed(Units(v.ny), 6);
}

// Every kind as: type, vertices, material, radii, texture points. Radii and
// texture points are printed from their words taken as unsigned.
void WriteFace(TextWriter& w, ConstFaceView face) {
    w.Text("\r\n");
    w.Unsigned(face.type());
    for (int k = 0; k < face.vertexCount(); ++k) {
        w.Char(' ');
        w.Unsigned(face.vertex(k));
    }
    w.Char(' ');
    w.Unsigned(face.material());
    for (int k = 0; k < face.layout().radiusCount; ++k) {
        w.Char(' ');
        // A radius word of -65536 is printed as 65535.000000; the reader multiplies by 65536 and
        // keeps the low 32 bits, which gives -65536 again.
        w.Fixed(double(static_cast<uint32_t>(face.radius(k))) / 65536.0, 6);
    }
    for (int k = 0; k < face.stCount(); ++k) {
        w.Char(' ');
        w.Fixed(double(static_cast<uint32_t>(face.s(k))) / 64.0, 3);
        w.Char(' ');
        w.Fixed(double(static_cast<uint32_t>(face.t(k))) / 64.0, 3);
    }
}

void WriteRelativeVertices(TextWriter& w, const ObjectRecord& object) {
    if (object.relativeVertexCount <= 0) return;
    // Type 9 opens this section for the reader, which then takes exactly as many lines as the
    // count says. With no relative vertices the section is left out.
    w.Text("\r\n9 ");
    w.Signed(object.relativeVertexCount);
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        const RelativeVertex& rv = object.relativeVertices[size_t(i)];
        w.Text("\r\n");
        const int32_t fields[7] = {rv.a, rv.b, rv.c, rv.r1, rv.r2, rv.r3, rv.vertex};
        for (int f = 0; f < 7; ++f) {
            if (f > 0) w.Text(f == 3 || f == 6 ? "  " : " ");
            w.Signed(fields[f]);
        }
    }
}

bool FacesComplete(const ObjectRecord& object) {
    return ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).ok;
}

}  // namespace

std::string EncodeGeo(const ObjectRecord& object) {
    TextWriter w;
    // A rough size to spare reallocations, not a limit on the text.
    w.out.reserve(64 + 80 * size_t(object.vertexCount) + 64 * size_t(MAX_FACES));
    WriteHeader(w, object);
    for (uint32_t i = 0; i < object.vertexCount; ++i) WriteVertex(w, object.vertices[i]);
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) { WriteFace(w, face); });
    WriteRelativeVertices(w, object);
    // The reader stops at this "0"; a file ending without it is refused as cut.
    w.Text("\r\n0\r\n");
    return std::move(w.out);
}

// The reader takes the name as a single word, so a space inside would end it early. Fifty
// characters still pass, and so does an empty name.
bool GeoCanStoreTextureName(std::string_view name) {
    return name.size() <= GEO_MAX_TEXTURE_NAME && std::none_of(name.begin(), name.end(), IsSpace);
}

bool WriteGeo(const std::string& path, const ObjectRecord& object, Messages& messages) {
    if (!GeoCanStoreTextureName(object.textureName)) {
        messages.ShowMessage(text::TEXTURE_NAME_NOT_GEO);
        return false;
    }
    if (!WriteFileAtomically(path, EncodeGeo(object))) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    if (!FacesComplete(object)) messages.ShowMessage(text::UNHANDLED_FACE_TYPE);
    return true;
}

}  // namespace gv
