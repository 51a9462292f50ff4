/*
 * Reads tri-meshes from ASCII text into an object and writes an object out as one such mesh.
 * ReadAsc looks for lines that open a named object and hands each mesh to ReadTriMesh, which takes
 * the vertex lines before the face lines and shifts the corners past the vertices the object
 * already held. The read helpers share one AscRead and stop at the first failure; what was
 * appended by then stays in the object. EncodeAsc turns the axes back, so a file it wrote reads in
 * with the same orientation.
 */
#include "formats/asc_format.h"

#include <vector>

#include "formats/file_io.h"
#include "formats/file_names.h"
#include "formats/text_cursor.h"
#include "formats/text_writer.h"
#include "model/message_texts.h"
#include "model/object_append.h"

namespace gv {

namespace {

constexpr size_t MAX_ASC_BYTES = size_t(64) << 20;
constexpr uint32_t IMPORT_MATERIAL = 0xFFFFFF;

struct AscRead {
    TextCursor text;
    ObjectRecord& object;
    Messages& messages;
    // Holds zero until ReadAsc stores the result of countFaces, which has to happen before the
    // first face is appended.
    size_t facesEnd = 0;
};

// Returns false so that a caller can show the message and give up in one statement.
bool Reject(AscRead& r, const char* text = text::CANNOT_LOAD_FILE) {
    r.messages.ShowMessage(text);
    return false;
}

// 16.16 fixed point: 1.5 becomes 98304. The product is taken in double, where scaling a float by
// 65536 loses no bits.
Fixed16 ToFixed(float value) { return TruncateToInt32(65536.0 * double(value)); }

bool ReadVertexLines(AscRead& r, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const auto line = r.text.ReadLine();
        if (!line) return Reject(r);
        TextCursor f(*line);
        uint32_t number;
        float x, y, z;
        if (!f.Literal("Vertex") || !f.ReadU32(number) || !f.Literal(": X:") || !f.ReadFloat(x) ||
            !f.Literal(" Y:") || !f.ReadFloat(y) || !f.Literal(" Z:") || !f.ReadFloat(z))
            return Reject(r);
        // The file's (X, Y, Z) is the object's (X, Z, -Y); the number in the line is not used.
        AppendVertex(r.object, {ToFixed(x), ToFixed(z), WrapSub(0, ToFixed(y)), 0, 0, 0});
    }
    return true;
}

// Face lines among material and smoothing lines, which do not count.
bool ReadFaceLines(AscRead& r, uint32_t count, uint32_t offset, uint32_t meshVertices) {
    // Only face lines advance the count, so a text that ends before `count` of them is refused.
    for (uint32_t taken = 0; taken < count;) {
        const auto line = r.text.ReadLine();
        if (!line) return Reject(r);
        if (!StartsWithIgnoringCase(*line, "face")) continue;
        TextCursor f(line->substr(4));
        uint32_t number, corner[3];
        if (!f.ReadU32(number) || !f.Literal(": A:") || !f.ReadU32(corner[0]) ||
            !f.Literal(" B:") || !f.ReadU32(corner[1]) || !f.Literal(" C:") || !f.ReadU32(corner[2]))
            return Reject(r);
        // The slots not given here start as zero; the corners go into slots 2 to 4.
        uint32_t record[11] = {FACE_TRIANGLE, IMPORT_MATERIAL};
        for (int k = 0; k < 3; ++k) {
            // Checked before the shift: with 8 vertices already in the object and a mesh of 4,
            // corner 3 becomes 11 and corner 4 is refused.
            if (corner[k] >= meshVertices) return Reject(r);
            record[2 + k] = corner[k] + offset;
        }
        if (!AppendFaceRecord(r.object, r.facesEnd, record)) return Reject(r, text::TOO_MANY_FACES);
        ++taken;
    }
    return true;
}

bool ReadTriMesh(AscRead& r, uint32_t vertices, uint32_t faces) {
    if (!r.text.ReadLine()) return Reject(r);  // "Vertex list:"
    const uint32_t offset = r.object.vertexCount;
    // Compared by subtraction, as offset + vertices could wrap round for a huge count in the file.
    if (vertices > MAX_VERTICES - offset) return Reject(r, text::TOO_MANY_VERTICES);
    r.object.flags = 0;
    if (!ReadVertexLines(r, vertices)) return false;
    if (!r.text.ReadLine()) return Reject(r);  // "Face list:"
    return ReadFaceLines(r, faces, offset, vertices);
}

bool ParseTriMeshLine(std::string_view line, uint32_t& vertices, uint32_t& faces) {
    TextCursor f(line);
    return f.Literal("Tri-mesh, Vertices:") && f.ReadU32(vertices) && f.Literal(" Faces:") && f.ReadU32(faces);
}

void WriteVertexLine(TextWriter& w, uint32_t number, const Vertex& v) {
    w.Text("Vertex ");
    w.Unsigned(number);
    w.Text(":  X: ");
    w.Fixed(double(v.x) / 65536.0, 6);
    w.Text("     Y: ");
    // Widened before the sign change, as the lowest 32-bit value has no positive counterpart.
    w.Fixed(double(-int64_t(v.z)) / 65536.0, 6);
    w.Text("     Z: ");
    w.Fixed(double(v.y) / 65536.0, 6);
    w.Text("\r\n");
}

}  // namespace

bool ReadAsc(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    AscRead r{TextCursor({reinterpret_cast<const char*>(bytes.data()), bytes.size()}), object, messages};
    const auto end = countFaces(object, messages);
    if (!end) return false;
    r.facesEnd = *end;
    bool meshFound = false;
    while (const auto line = r.text.ReadLine()) {
        if (!StartsWithIgnoringCase(*line, "named object")) continue;
        // Kept so that a named object line directly after this one is not swallowed by the attempt
        // to read a mesh line.
        const size_t afterName = r.text.Position();
        uint32_t vertices, faces;
        const auto meshLine = r.text.ReadLine();
        if (!meshLine || !ParseTriMeshLine(*meshLine, vertices, faces)) {
            // Not a mesh (a camera, a light): its next line is looked at as any other.
            r.text.SeekTo(afterName);
            continue;
        }
        if (!ReadTriMesh(r, vertices, faces)) return false;
        meshFound = true;
    }
    return meshFound || Reject(r);
}

const ObjectFormat& AscFormat() {
    static const ObjectFormat format{ReadAsc, MAX_ASC_BYTES, text::CANNOT_LOAD_FILE, nullptr};
    return format;
}

std::string EncodeAsc(const ObjectRecord& object) {
    // Gathered first because the mesh line states the face count ahead of the faces.
    std::vector<ConstFaceView> triangles;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        if (face.type() == FACE_TRIANGLE) triangles.push_back(face);
    });
    TextWriter w;
    w.Text("Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n\r\nNamed Object: \"Object01\"\r\n");
    w.Text("Tri-mesh, Vertices: ");
    w.Unsigned(object.vertexCount);
    w.Text("     Faces: ");
    w.Unsigned(triangles.size());
    w.Text("\r\nVertex list:\r\n");
    for (uint32_t i = 0; i < object.vertexCount; ++i) WriteVertexLine(w, i, object.vertices[i]);
    w.Text("Face list:\r\n");
    for (size_t n = 0; n < triangles.size(); ++n) {
        w.Text("Face ");
        w.Unsigned(n);
        w.Text(":  A: ");
        w.Unsigned(triangles[n].vertex(0));
        w.Text(" B: ");
        w.Unsigned(triangles[n].vertex(1));
        w.Text(" C: ");
        w.Unsigned(triangles[n].vertex(2));
        w.Text("  AB:1 BC:1 CA:1\r\n");
    }
    // A plain return of a member would copy the text.
    return std::move(w.out);
}

bool WriteAsc(const std::string& path, const ObjectRecord& object, Messages& messages) {
    if (WriteFileAtomically(path, EncodeAsc(object))) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

}  // namespace gv
