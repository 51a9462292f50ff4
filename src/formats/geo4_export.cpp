/*
 * Turns an object into 3DG4 text in memory, then writes it to disk in one step. A single walk over
 * the faces gathers the triangles and the distinct material keys, because the material table and
 * the vertices come before the triangles in the text. Each triangle then refers to its material by
 * position in that table and carries its own colour.
 */
#include "formats/geo4_export.h"

#include <algorithm>
#include <vector>

#include "formats/file_io.h"
#include "formats/text_writer.h"
#include "model/colour_conversions.h"
#include "model/material.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// A material key is the word without its colour bits.
constexpr uint32_t KEY_MASK = ~MATERIAL_COLOR_MASK;

struct ExportTriangle {
    size_t material;  // index in the material table
    uint32_t color;   // 0xRRGGBB
    ConstFaceView face;
};

// One-Fixed16 units at single precision, as the export's working tables hold them.
double Units(int64_t fixed) { return static_cast<float>(double(fixed) * (1.0 / 65536.0)); }

void Line(TextWriter& w, const char* label, int64_t value) {
    w.Text(label);
    w.Signed(value);
    w.Char('\n');
}

void WriteMaterial(TextWriter& w, uint32_t key) {
    const uint32_t alpha = Alpha(key);
    w.Text("material\n");
    // Opaque and everything from ALPHA_CHROMAKEY up is written as 255; other alphas go out
    // unchanged. Only an exact ALPHA_CHROMAKEY sets the chromakey line below.
    Line(w, "  alpha     ", alpha == ALPHA_OPAQUE || alpha >= ALPHA_CHROMAKEY ? 255 : alpha);
    Line(w, "  envfactor ", EnvFactor(key));
    Line(w, "  chromakey ", alpha == ALPHA_CHROMAKEY ? 1 : 0);
    Line(w, "  softedge  ", IsTextured(key) ? 1 : 0);
}

void WriteVertex(TextWriter& w, const Vertex& v) {
    // Widened to 64 bits before negating, since the lowest 32-bit value has no positive
    // counterpart. A z of 0x18000 is written as -1.5.
    const int64_t values[6] = {v.x, v.y, -int64_t(v.z), v.nx, v.ny, -int64_t(v.nz)};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) w.Char(' ');
        w.Fixed(Units(values[i]), 8, 15);
    }
    w.Char('\n');
}

// Corners 1, 0, 2: the mirrored z axis reverses the winding.
void WriteTriangle(TextWriter& w, const ExportTriangle& t) {
    constexpr int ORDER[3] = {1, 0, 2};
    w.Signed(int64_t(t.material));
    w.Char(' ');
    w.Signed(t.color);
    for (int k : ORDER) {
        w.Char(' ');
        w.Unsigned(t.face.vertex(k));
    }
    // The texture points follow the same corner order as the indices, so each stays with its
    // vertex.
    for (int k : ORDER) {
        w.Char(' ');
        w.Fixed(static_cast<float>(t.face.s(k)), 6);
        w.Char(' ');
        w.Fixed(static_cast<float>(t.face.t(k)), 6);
    }
    w.Char('\n');
}

}  // namespace

std::string Encode3dg4(const ObjectRecord& object) {
    std::vector<uint32_t> keys;
    std::vector<ExportTriangle> triangles;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        if (face.type() != FACE_TRIANGLE) return;
        const uint32_t key = face.material() & KEY_MASK;
        // Keys are only appended, so indices already handed out stay valid. Two triangles
        // differing only in colour share one entry.
        auto found = std::find(keys.begin(), keys.end(), key);
        if (found == keys.end()) found = keys.insert(keys.end(), key);
        triangles.push_back({size_t(found - keys.begin()), MaterialColorToRgb(face.material()), face});
    });

    TextWriter w;
    w.Text("3DG4\ntexture ");
    w.Text(object.textureName);
    w.Text("\nscale ");
    w.Fixed(1.0, 8, 15);
    w.Char('\n');
    Line(w, "flags ", object.flags);
    for (uint32_t key : keys) WriteMaterial(w, key);
    Line(w, "vertices ", object.vertexCount);
    for (uint32_t i = 0; i < object.vertexCount; ++i) WriteVertex(w, object.vertices[i]);
    if (!triangles.empty()) Line(w, "triangles ", int64_t(triangles.size()));
    for (const ExportTriangle& t : triangles) WriteTriangle(w, t);
    w.Text("eof\n");
    return std::move(w.out);
}

bool Write3dg4(const std::string& path, const ObjectRecord& object, Messages& messages) {
    if (!WriteFileAtomically(path, Encode3dg4(object))) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    // The encoder drops the result of its walk, so the faces are walked again just to learn
    // whether an unknown record cut them short. The file is already written, hence still true.
    if (!ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).ok)
        messages.ShowMessage(text::UNHANDLED_FACE_TYPE);
    return true;
}

}  // namespace gv
