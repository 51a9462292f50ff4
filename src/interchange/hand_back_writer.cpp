/*
 * Serialises an ImportedMesh as the answer ReadHandBack parses: a fixed header of counts, then
 * vertices, triangles, materials and the two strings. The order and width of the writes are the
 * format, so a change here needs the same change in the reader.
 */
#include "formats/byte_cursor.h"
#include "interchange/hand_back.h"

namespace gv {

namespace {

constexpr uint32_t NO_TEXTURE_NAME = 0xFFFFFFFFu;
constexpr uint32_t MATERIAL_TEXTURED = 1;
constexpr uint32_t MATERIAL_HAS_WORD = 2;

uint32_t Count(size_t size) { return static_cast<uint32_t>(size); }

}  // namespace

std::vector<uint8_t> WriteHandBack(const ImportedMesh& mesh) {
    ByteWriter out;
    out.Text("GVHB");
    out.U32(HAND_BACK_VERSION);
    out.U32(Count(mesh.vertices.size()));
    out.U32(Count(mesh.triangles.size()));
    out.U32(Count(mesh.materials.size()));
    out.U32(mesh.pointCount);
    out.U32(mesh.lineCount);
    // An empty name is written as length 0, distinct from no name.
    out.U32(mesh.textureName ? Count(mesh.textureName->size()) : NO_TEXTURE_NAME);
    out.U32(Count(mesh.imagePath.size()));
    out.U32(mesh.imageTemporary ? 1 : 0);
    for (const ImportedVertex& v : mesh.vertices)
        for (float value : {v.x, v.y, v.z, v.u, v.v}) out.F32(value);
    for (const ImportedTriangle& t : mesh.triangles)
        for (uint32_t value : {t.corner[0], t.corner[1], t.corner[2], t.material}) out.U32(value);
    for (const ImportedMaterial& m : mesh.materials) {
        for (float value : {m.red, m.green, m.blue}) out.F32(value);
        out.U32((m.textured ? MATERIAL_TEXTURED : 0) | (m.word ? MATERIAL_HAS_WORD : 0));
        // A 0 fills the place when there is no word, keeping records at 20 bytes; the flag tells
        // it from a real 0.
        out.U32(m.word.value_or(0));
    }
    if (mesh.textureName) out.Text(*mesh.textureName);
    out.Text(mesh.imagePath);
    return out.bytes;
}

}  // namespace gv
