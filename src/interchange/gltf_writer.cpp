/*
 * Turns an object and its texture into one binary glTF held in memory, and can write it to a file.
 * Encode first compresses the texture, then passes one JSON document and one Bin through AddMesh
 * and AddTexture, which append bytes to the Bin and refer to them from the JSON by view index. The
 * view list and buffer length go into the JSON only after both have run, and Glb then joins the
 * two parts. An empty result means the texture could not be encoded.
 */
#include "interchange/gltf_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "formats/file_io.h"
#include "interchange/export_mesh.h"
#include "interchange/png_file_writer.h"
#include "model/colour_conversions.h"
#include "model/material.h"
#include "model/message_texts.h"

namespace gv {

namespace {

using nlohmann::json;

// Bin::Add and AppendWord copy numbers straight from memory, so a big-endian build would write
// swapped bytes.
static_assert(std::endian::native == std::endian::little, "glTF buffers are little-endian");

constexpr uint32_t GLB_MAGIC = 0x46546C67;  // "glTF"
constexpr uint32_t CHUNK_JSON = 0x4E4F534A;
constexpr uint32_t CHUNK_BIN = 0x004E4942;
constexpr int FLOAT = 5126, UNSIGNED_INT = 5125;
constexpr int ARRAY_BUFFER = 34962, ELEMENT_ARRAY_BUFFER = 34963;
constexpr int NEAREST = 9728, REPEAT = 10497;
constexpr int TRIANGLES = 4;

// One glTF vertex per object vertex, with the texture point of its first
// use; a vertex used with another point is repeated after them, once per
// distinct point, so that welding equal positions gives the vertex list back.
struct SplitVertices {
    std::vector<std::array<float, 3>> positions;
    std::vector<ExportPoint> points;
    std::vector<uint32_t> indices;  // three per triangle
};

// A vertex's own index keeps the first point seen for it; each further distinct point gets one
// appended copy, found again through `repeats`. With 8 positions, vertex 5 used with points A, B,
// A, C, B gives indices 5, 8, 5, 9, 8. Vertices no triangle uses stay in the list with a default
// point, so the original numbering holds.
SplitVertices Split(const ExportMesh& mesh) {
    SplitVertices out{mesh.positions, std::vector<ExportPoint>(mesh.positions.size()), {}};
    std::vector<bool> used(mesh.positions.size());
    std::map<std::tuple<uint32_t, int32_t, int32_t>, uint32_t> repeats;
    for (const ExportTriangle& triangle : mesh.triangles)
        for (int k = 0; k < 3; ++k) {
            const uint32_t p = triangle.positions[k];
            const ExportPoint point = triangle.points[k];
            if (!used[p]) {
                used[p] = true;
                out.points[p] = point;
            }
            if (out.points[p] == point) {
                out.indices.push_back(p);
                continue;
            }
            // The candidate index is the size before the append, so it is right only if the copy
            // is pushed at once; positions and points must grow together.
            const auto [it, added] =
                repeats.try_emplace({p, point.s, point.t}, static_cast<uint32_t>(out.positions.size()));
            if (added) {
                out.positions.push_back(mesh.positions[p]);
                out.points.push_back(point);
            }
            out.indices.push_back(it->second);
        }
    return out;
}

// The binary chunk, built part by part, each part 4-aligned.
struct Bin {
    std::vector<uint8_t> bytes;
    json views = json::array();

    // Returns the index of the new view. Padding goes in before the offset is taken, so it belongs
    // to no view: 5 bytes followed by 8 give offsets 0 and 8. A target of 0 leaves the key out, as
    // for the image.
    int Add(const void* data, size_t size, int target) {
        while (bytes.size() % 4) bytes.push_back(0);
        json view{{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        if (target) view["target"] = target;
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
        views.push_back(view);
        return static_cast<int>(views.size()) - 1;
    }
};

// glTF colour factors are linear, so the sRGB curve is undone: 10 falls on the straight part and
// gives about 0.003, 128 gives about 0.216, 255 gives 1.
double SrgbToLinear(uint32_t channel8) {
    const double c = channel8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

json Material(uint32_t word) {
    const uint32_t rgb = MaterialColorToRgb(MaterialColor(word));
    json pbr{{"baseColorFactor",
              {SrgbToLinear((rgb >> 16) & 0xFF), SrgbToLinear((rgb >> 8) & 0xFF), SrgbToLinear(rgb & 0xFF), 1.0}},
             {"metallicFactor", 0.0},
             {"roughnessFactor", 1.0}};
    // Index 0 is the single texture that AddTexture adds.
    if (IsTextured(word)) pbr["baseColorTexture"] = {{"index", 0}};
    return {{"name", GltfMaterialName(word)},
            {"pbrMetallicRoughness", pbr},
            {"doubleSided", false},
            {"extras", {{"gorvan", {{"material", word}}}}}};
}

// glTF requires min and max on positions. Taking front() needs at least one vertex, which AddMesh
// ensures by returning early when there are no triangles.
json PositionAccessor(const SplitVertices& vertices, int view) {
    std::array<float, 3> low = vertices.positions.front(), high = low;
    for (const auto& p : vertices.positions)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    return {{"bufferView", view}, {"componentType", FLOAT}, {"count", vertices.positions.size()},
            {"type", "VEC3"},     {"min", low},             {"max", high}};
}

// The mesh's accessors, primitives and materials; nothing without triangles,
// as a glTF mesh needs at least one.
void AddMesh(json& gltf, Bin& bin, const ExportMesh& mesh, const std::string& name) {
    if (mesh.triangles.empty()) return;
    const SplitVertices vertices = Split(mesh);
    std::vector<float> texcoords;
    for (const ExportPoint& point : vertices.points) {
        texcoords.push_back(point.s / 16384.0f);
        texcoords.push_back(point.t / 16384.0f);  // v downwards: row 0 is the top row
    }
    const int positionView = bin.Add(vertices.positions.data(), vertices.positions.size() * 12, ARRAY_BUFFER);
    const int texcoordView = bin.Add(texcoords.data(), texcoords.size() * 4, ARRAY_BUFFER);
    const int indexView = bin.Add(vertices.indices.data(), vertices.indices.size() * 4, ELEMENT_ARRAY_BUFFER);
    json accessors = json::array({PositionAccessor(vertices, positionView),
                                  {{"bufferView", texcoordView},
                                   {"componentType", FLOAT},
                                   {"count", vertices.points.size()},
                                   {"type", "VEC2"}}});
    json primitives = json::array(), materials = json::array();
    std::map<uint32_t, int> materialOf;
    // Each pass covers one run of equal material words and shares the single index view. Words A,
    // A, B, A give three primitives with byte offsets 0, 24 and 36 and counts 6, 3 and 3, but only
    // two materials, since materialOf finds A again.
    for (size_t first = 0; first < mesh.triangles.size();) {
        const uint32_t word = mesh.triangles[first].material;
        size_t end = first;
        while (end < mesh.triangles.size() && mesh.triangles[end].material == word) ++end;
        const auto [it, added] = materialOf.try_emplace(word, static_cast<int>(materials.size()));
        if (added) materials.push_back(Material(word));
        accessors.push_back({{"bufferView", indexView},
                             {"byteOffset", first * 12},
                             {"componentType", UNSIGNED_INT},
                             {"count", (end - first) * 3},
                             {"type", "SCALAR"}});
        // Accessors 0 and 1 are the positions and texture points pushed above, shared by every
        // primitive; the run's own accessor is the last one.
        primitives.push_back({{"attributes", {{"POSITION", 0}, {"TEXCOORD_0", 1}}},
                              {"indices", accessors.size() - 1},
                              {"material", it->second},
                              {"mode", TRIANGLES}});
        first = end;
    }
    gltf["accessors"] = accessors;
    gltf["materials"] = materials;
    gltf["meshes"] = json::array({{{"name", name}, {"primitives", primitives}}});
    // Encode has already made node 0; without triangles it stays a node with no mesh.
    gltf["nodes"][0]["mesh"] = 0;
}

void AddTexture(json& gltf, Bin& bin, const std::vector<uint8_t>& png) {
    const int view = bin.Add(png.data(), png.size(), 0);
    gltf["images"] = json::array({{{"bufferView", view}, {"mimeType", "image/png"}}});
    gltf["samplers"] = json::array(
        {{{"magFilter", NEAREST}, {"minFilter", NEAREST}, {"wrapS", REPEAT}, {"wrapT", REPEAT}}});
    gltf["textures"] = json::array({{{"sampler", 0}, {"source", 0}}});
}

void AppendWord(std::vector<uint8_t>& out, uint32_t word) {
    uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// Header, JSON chunk padded with spaces, binary chunk (already 4-aligned).
std::vector<uint8_t> Glb(std::string text, const std::vector<uint8_t>& bin) {
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> out;
    AppendWord(out, GLB_MAGIC);
    AppendWord(out, 2);
    // The total counts the 12-byte header and both 8-byte chunk headers, after padding: 100 bytes
    // of JSON and 40 of binary give 168.
    AppendWord(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    AppendWord(out, static_cast<uint32_t>(text.size()));
    AppendWord(out, CHUNK_JSON);
    out.insert(out.end(), text.begin(), text.end());
    AppendWord(out, static_cast<uint32_t>(bin.size()));
    AppendWord(out, CHUNK_BIN);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

std::vector<uint8_t> Encode(const ObjectRecord& object, const TextureImage& texture, const std::string& name,
                            const ExportMesh& mesh) {
    // Encoded first so that a failure returns before any of the rest is built.
    const std::vector<uint8_t> png = EncodePalettedPng(texture);
    if (png.empty()) return {};
    json gltf{{"asset", {{"version", "2.0"}, {"generator", "gvedit"}}},
              {"scene", 0},
              {"scenes", json::array({{{"nodes", json::array({0})},
                                       {"extras", {{"gorvan", {{"texture", object.textureName}, {"version", 1}}}}}}})},
              {"nodes", json::array({{{"name", name}}})}};
    Bin bin;
    AddMesh(gltf, bin, mesh, name);
    AddTexture(gltf, bin, png);
    gltf["bufferViews"] = bin.views;
    while (bin.bytes.size() % 4) bin.bytes.push_back(0);
    // A buffer without a uri is the .glb's own binary chunk.
    gltf["buffers"] = json::array({{{"byteLength", bin.bytes.size()}}});
    // Names come from files of any encoding: replace what is not UTF-8.
    return Glb(gltf.dump(-1, ' ', false, json::error_handler_t::replace), bin.bytes);
}

}  // namespace

std::string GltfMaterialName(uint32_t word) {
    // Three characters, eight digits and the terminating zero fill the 12 bytes exactly.
    char name[12];
    std::snprintf(name, sizeof name, "gv_%08X", word);
    return name;
}

std::vector<uint8_t> EncodeGlb(const ObjectRecord& object, const TextureImage& texture, const std::string& name) {
    return Encode(object, texture, name, BuildExportMesh(object));
}

bool WriteGlb(const std::string& path, const ObjectRecord& object, const TextureImage& texture,
              Messages& messages) {
    // Built here rather than through EncodeGlb because the count of unwritten faces is needed
    // after the write.
    const ExportMesh mesh = BuildExportMesh(object);
    const std::vector<uint8_t> bytes =
        Encode(object, texture, std::filesystem::path(path).stem().string(), mesh);
    // An empty result is tested first, so a texture failure leaves an existing file untouched.
    if (bytes.empty() || !WriteFileAtomically(path, bytes)) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    if (mesh.unwritten) messages.ShowMessage(UnwrittenFacesText(mesh.unwritten));
    return true;
}

}  // namespace gv
