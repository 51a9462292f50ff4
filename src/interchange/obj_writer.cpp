/*
 * Turns an export mesh into OBJ text and its material text, and writes both with the texture's
 * picture. Positions and texture points come before the faces, which refer to them by number;
 * AppendPoints hands AppendFaces those point numbers, three per triangle in triangle order. Both
 * texts take their material names from the same function, so the names in one are found in the
 * other.
 */
#include "interchange/obj_writer.h"

#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "formats/file_io.h"
#include "interchange/export_mesh.h"
#include "interchange/gltf_writer.h"
#include "interchange/png_file_writer.h"
#include "model/colour_conversions.h"
#include "model/material.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// The shortest decimal that reads back as the same float, whatever the locale.
void AppendFloat(std::string& out, float value) {
    // Ample for the shortest form of a float: -1.1754944e-38 takes 14 characters.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += ' ';
    out.append(digits, end);
}

void AppendPositions(std::string& out, const ExportMesh& mesh) {
    for (const auto& p : mesh.positions) {
        out += 'v';
        for (float c : p) AppendFloat(out, c);
        out += '\n';
    }
}

// One vt per distinct texture point, in order of first use; the number of
// each corner's point. OBJ's texture origin is the image's bottom-left, the
// texture's is its top-left (row 0 on top): v = 1 - t / 16384.
std::vector<int> AppendPoints(std::string& out, const ExportMesh& mesh) {
    std::map<std::pair<int32_t, int32_t>, int> numbers;
    std::vector<int> corners;
    for (const ExportTriangle& triangle : mesh.triangles)
        for (const ExportPoint& point : triangle.points) {
            // The size is read before the insertion, so the first point gets number 1, where OBJ
            // starts counting. A repeated point leaves the map alone and yields its earlier
            // number.
            const auto [it, added] = numbers.try_emplace({point.s, point.t}, static_cast<int>(numbers.size()) + 1);
            if (added) {
                out += "vt";
                AppendFloat(out, point.s / 16384.0f);
                // A point with s = 8192 and t = 4096 becomes "vt 0.5 0.75".
                AppendFloat(out, 1.0f - point.t / 16384.0f);
                out += '\n';
            }
            corners.push_back(it->second);
        }
    return corners;
}

void AppendFaces(std::string& out, const ExportMesh& mesh, const std::vector<int>& points) {
    bool first = true;
    uint32_t current = 0;
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const ExportTriangle& triangle = mesh.triangles[i];
        // `first` is needed because a first triangle with material word 0 would equal the starting
        // value of `current` and get no usemtl line.
        if (first || triangle.material != current) out += "usemtl " + GltfMaterialName(triangle.material) + '\n';
        first = false;
        current = triangle.material;
        out += 'f';
        // Positions are counted from 0 and need the + 1; the point numbers already start at 1.
        // Triangle 2 finds its points at places 6, 7 and 8.
        for (int k = 0; k < 3; ++k)
            out += ' ' + std::to_string(triangle.positions[k] + 1) + '/' + std::to_string(points[3 * i + k]);
        out += '\n';
    }
}

// Each material word once: its 15-bit colour, and the texture for a
// textured face.
std::string Mtl(const ExportMesh& mesh, const std::string& name) {
    std::string out = "# gvedit\n";
    std::set<uint32_t> written;
    for (const ExportTriangle& triangle : mesh.triangles) {
        const uint32_t word = triangle.material;
        if (!written.insert(word).second) continue;
        const uint32_t rgb = MaterialColorToRgb(MaterialColor(word));
        out += "\nnewmtl " + GltfMaterialName(word) + "\nKd";
        // Red, green and blue from the top byte down, each scaled so that 255 becomes 1.
        for (int shift : {16, 8, 0}) AppendFloat(out, ((rgb >> shift) & 0xFF) / 255.0f);
        out += "\nillum 1\n";
        if (IsTextured(word)) out += "map_Kd " + name + ".png\n";
    }
    return out;
}

ObjFiles Encode(const ExportMesh& mesh, const std::string& name) {
    ObjFiles files;
    std::string& obj = files.obj;
    obj = "# gvedit\nmtllib " + name + ".mtl\no " + name + '\n';
    AppendPositions(obj, mesh);
    // The argument is evaluated before the call, so all vt lines are in the text before the first
    // face is appended.
    AppendFaces(obj, mesh, AppendPoints(obj, mesh));
    files.mtl = Mtl(mesh, name);
    return files;
}

}  // namespace

ObjFiles EncodeObj(const ObjectRecord& object, const std::string& name) {
    return Encode(BuildExportMesh(object), name);
}

bool WriteObj(const std::string& path, const ObjectRecord& object, const TextureImage& texture,
              Messages& messages) {
    const std::filesystem::path obj(path);
    const std::string name = obj.stem().string();
    // Built here rather than through EncodeObj because the mesh's count of unwritten faces is
    // needed at the end.
    const ExportMesh mesh = BuildExportMesh(object);
    const ObjFiles files = Encode(mesh, name);
    // The names inside the texts come from the stem and the files from the full path: a/car.obj
    // mentions car.mtl and is written beside a/car.mtl.
    auto beside = [&obj](const char* extension) { return std::filesystem::path(obj).replace_extension(extension); };
    // The OBJ last, so that it never names files not yet written.
    if (!WritePalettedPng(beside(".png").string(), texture, messages)) return false;
    if (!WriteFileAtomically(beside(".mtl").string(), files.mtl) || !WriteFileAtomically(path, files.obj)) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    if (mesh.unwritten) messages.ShowMessage(UnwrittenFacesText(mesh.unwritten));
    return true;
}

}  // namespace gv
