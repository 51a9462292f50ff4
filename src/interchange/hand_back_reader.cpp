/*
 * Parses the importer's byte answer back into an ImportedMesh, or gives the reason it is refused.
 * ReadHandBack reads the header, compares the size its counts call for with the real size, and
 * only then reads the arrays and strings, all through one ByteCursor. The order of reads is
 * therefore the format and must match WriteHandBack.
 */
#include <cmath>

#include "formats/byte_cursor.h"
#include "interchange/hand_back.h"

namespace gv {

namespace {

constexpr uint32_t NO_TEXTURE_NAME = 0xFFFFFFFFu;
constexpr uint32_t MATERIAL_FLAGS = 3;
// 4 bytes of magic, 4 of version and eight 32-bit fields.
constexpr size_t HEADER_BYTES = 40;
// Five floats; three corners and a material; three floats, flags and a word.
constexpr size_t VERTEX_BYTES = 20, TRIANGLE_BYTES = 16, MATERIAL_BYTES = 20;
constexpr uint32_t MAX_STRING = 4096;

struct Header {
    uint32_t vertices = 0, triangles = 0, materials = 0;
    uint32_t points = 0, lines = 0;
    uint32_t nameLength = 0, imageLength = 0, imageTemporary = 0;
};

using Failure = std::string;

std::optional<Failure> ReadHeader(ByteCursor& in, Header& h) {
    uint8_t magic[4] = {};
    uint32_t version = 0;
    if (!in.ReadBytes(magic) || std::string(magic, magic + 4) != "GVHB") return "no answer header";
    if (!in.ReadU32(version) || version != HAND_BACK_VERSION) return "unknown answer version";
    for (uint32_t* field : {&h.vertices, &h.triangles, &h.materials, &h.points, &h.lines, &h.nameLength,
                            &h.imageLength, &h.imageTemporary})
        if (!in.ReadU32(*field)) return "answer cut short";
    if (h.imageTemporary > 1) return "bad image flag";
    // NO_TEXTURE_NAME is exempt from the limit because it means no name at all, not a length.
    if ((h.nameLength != NO_TEXTURE_NAME && h.nameLength > MAX_STRING) || h.imageLength > MAX_STRING)
        return "name too long";
    return std::nullopt;
}

// The exact size the counts call for, in 64 bits so that no count wraps it.
uint64_t ExpectedSize(const Header& h) {
    // Three vertices, one triangle and one material with no strings call for 40 + 60 + 16 + 20 =
    // 136 bytes.
    const uint64_t name = h.nameLength == NO_TEXTURE_NAME ? 0 : h.nameLength;
    return HEADER_BYTES + uint64_t(h.vertices) * VERTEX_BYTES + uint64_t(h.triangles) * TRIANGLE_BYTES +
           uint64_t(h.materials) * MATERIAL_BYTES + name + h.imageLength;
}

bool ReadFinite(ByteCursor& in, float& out) { return in.ReadF32(out) && std::isfinite(out); }

std::optional<Failure> ReadVertices(ByteCursor& in, uint32_t count, ImportedMesh& mesh) {
    mesh.vertices.resize(count);
    for (ImportedVertex& v : mesh.vertices)
        for (float* value : {&v.x, &v.y, &v.z, &v.u, &v.v})
            if (!ReadFinite(in, *value)) return "vertex not a finite number";
    return std::nullopt;
}

std::optional<Failure> ReadTriangles(ByteCursor& in, const Header& h, ImportedMesh& mesh) {
    mesh.triangles.resize(h.triangles);
    for (ImportedTriangle& t : mesh.triangles) {
        // Valid indices are below the header's counts, so with no materials the first triangle
        // fails.
        for (uint32_t& corner : t.corner)
            if (!in.ReadU32(corner) || corner >= h.vertices) return "triangle names a missing vertex";
        if (!in.ReadU32(t.material) || t.material >= h.materials) return "triangle names a missing material";
    }
    return std::nullopt;
}

std::optional<Failure> ReadMaterials(ByteCursor& in, uint32_t count, ImportedMesh& mesh) {
    mesh.materials.resize(count);
    for (ImportedMaterial& m : mesh.materials) {
        uint32_t flags = 0, word = 0;
        for (float* value : {&m.red, &m.green, &m.blue})
            if (!ReadFinite(in, *value)) return "colour not a finite number";
        // The word is read even when its flag is clear, so that the cursor reaches the next
        // record.
        if (!in.ReadU32(flags) || flags > MATERIAL_FLAGS || !in.ReadU32(word)) return "bad material flags";
        m.textured = flags & 1;
        if (flags & 2) m.word = word;
    }
    return std::nullopt;
}

// A zero byte would cut the name short where it is used as a path.
std::optional<std::string> ReadString(ByteCursor& in, uint32_t length) {
    std::string text(length, '\0');
    // The result needs no test: the exact size check in ReadHandBack has already shown that the
    // bytes are there.
    in.ReadBytes({reinterpret_cast<uint8_t*>(text.data()), text.size()});
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace

std::variant<ImportedMesh, std::string> ReadHandBack(std::span<const uint8_t> bytes) {
    ByteCursor in(bytes);
    Header h;
    if (auto failure = ReadHeader(in, h)) return *failure;
    // Must precede the resizes below: a small file claiming billions of vertices is refused before
    // memory is reserved for them.
    if (ExpectedSize(h) != bytes.size()) return Failure("answer size does not match its counts");
    ImportedMesh mesh;
    mesh.pointCount = h.points;
    mesh.lineCount = h.lines;
    if (auto failure = ReadVertices(in, h.vertices, mesh)) return *failure;
    if (auto failure = ReadTriangles(in, h, mesh)) return *failure;
    if (auto failure = ReadMaterials(in, h.materials, mesh)) return *failure;
    // A length of 0 sets an empty name, while NO_TEXTURE_NAME leaves textureName unset.
    if (h.nameLength != NO_TEXTURE_NAME) {
        mesh.textureName = ReadString(in, h.nameLength);
        if (!mesh.textureName) return Failure("texture name holds a zero byte");
    }
    const auto image = ReadString(in, h.imageLength);
    if (!image) return Failure("image path holds a zero byte");
    mesh.imagePath = *image;
    mesh.imageTemporary = h.imageTemporary == 1;
    return mesh;
}

}  // namespace gv
