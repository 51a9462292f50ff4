/*
 * Writes small model files in glTF, GLB, OBJ and COLLADA form for the import tests, with contents
 * simple enough to state the expected object by hand. The glTF and GLB writers share
 * QuadAndTriangle(), which builds the binary buffer and a JSON text left open inside its list of
 * buffer views; each writer adjusts that text and then closes it with GLTF_ACCESSORS. The OBJ and
 * COLLADA writers put out fixed text, and WriteGridObj() computes a mesh of a chosen size. The
 * writers do not create the skin.png that some models name, so a test that wants it must do so.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/image_files.h"

namespace gv::test {

// Small models of other tools, written the way those tools write them.

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes form a 24-bit number that is split into four 6-bit digits. At the end missing
    // bytes count as zero and their digits become '=', so the single byte 'M' gives "TQ==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Appends the values as they lie in memory, without padding. glTF wants the lowest byte first, so
// this relies on a host with that byte order. T is named by the caller, because a list of plain
// integers would otherwise be taken as int.
template <typename T>
void Append(std::vector<uint8_t>& bytes, std::initializer_list<T> values) {
    for (T value : values) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
}

// A unit quad (red) in node 0 and, in its child node moved 5 along z, one
// triangle of the same vertices whose material keeps the editor's word
// 0x12348000 with the base-colour image; the scene keeps the texture name
// "car.pcx". glTF's texture coordinates run down from the image's top.
struct GltfModel {
    std::vector<uint8_t> buffer;
    // Not complete JSON: it ends within the "bufferViews" list, so that another view can be added
    // before GLTF_ACCESSORS is appended.
    std::string json;
};

// `image` is a whole JSON object that becomes the one entry of "images". An empty `bufferUri`
// leaves the buffer without a "uri", as the buffer inside a GLB needs.
inline GltfModel QuadAndTriangle(const std::string& bufferUri, const std::string& image) {
    GltfModel model;
    // The four parts lie back to back and must match the views in the JSON: positions 48 bytes at
    // 0, texture coordinates 32 at 48, the quad's indices 24 at 80 and the triangle's 12 at 104,
    // 116 in all. Both meshes use the same positions and texture coordinates.
    Append<float>(model.buffer, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    Append<float>(model.buffer, {0, 0, 1, 0, 1, 1, 0, 1});
    Append<uint32_t>(model.buffer, {0, 1, 2, 0, 2, 3, 0, 1, 2});
    const std::string uri = bufferUri.empty() ? "" : R"("uri":")" + bufferUri + R"(",)";
    // JSON has no hexadecimal numbers, so the kept word 0x12348000 appears as 305430528.
    model.json = R"({"asset":{"version":"2.0"},"scene":0,
 "scenes":[{"nodes":[0],"extras":{"gorvan":{"texture":"car.pcx","version":1}}}],
 "nodes":[{"mesh":0,"children":[1]},{"mesh":1,"translation":[0,0,5]}],
 "meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2,"material":0}]},
           {"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":3,"material":1}]}],
 "materials":[{"name":"red","pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}},
   {"name":"gv_12348000","pbrMetallicRoughness":{"baseColorTexture":{"index":0}},
    "extras":{"gorvan":{"material":305430528}}}],
 "textures":[{"source":0}],
 "images":[)" + image + R"(],
 "buffers":[{)" + uri + R"("byteLength":)" + std::to_string(model.buffer.size()) + R"(}],
 "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},{"buffer":0,"byteOffset":48,"byteLength":32},
   {"buffer":0,"byteOffset":80,"byteLength":24},{"buffer":0,"byteOffset":104,"byteLength":12})";
    return model;
}

// Closes the list of views and the whole document. Accessor n reads view n, and its count and
// component type must fit what QuadAndTriangle() appended. glTF requires "min" and "max" for
// positions.
inline const char* GLTF_ACCESSORS = R"(],
 "accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
   {"bufferView":1,"componentType":5126,"count":4,"type":"VEC2"},
   {"bufferView":2,"componentType":5125,"count":6,"type":"SCALAR"},
   {"bufferView":3,"componentType":5125,"count":3,"type":"SCALAR"}]})";

// A .gltf with its buffer in base64 and its image beside it as skin.png.
inline void WriteGltf(const std::string& path) {
    GltfModel model = QuadAndTriangle("", R"({"uri":"skin.png"})");
    // Replacing zero characters inserts the "uri" in front of the first "byteLength", which is the
    // buffer's, since "buffers" comes before "bufferViews".
    model.json.replace(model.json.find(R"("byteLength")"), 0,
                       R"("uri":"data:application/octet-stream;base64,)" + Base64(model.buffer) + R"(",)");
    WriteText(path, model.json + GLTF_ACCESSORS);
}

// A .glb with `png` embedded as its image.
inline void WriteGlb(const std::string& path, const std::vector<uint8_t>& png) {
    GltfModel model = QuadAndTriangle("", R"({"bufferView":4,"mimeType":"image/png"})");
    // The image starts where the model's data ends, at 116, and becomes view 4, the one named by
    // the image entry above.
    const size_t imageAt = model.buffer.size();
    model.buffer.insert(model.buffer.end(), png.begin(), png.end());
    while (model.buffer.size() % 4) model.buffer.push_back(0);
    // The buffer's length is written anew after padding, so it counts the image and the filler
    // bytes. The view added below gives the PNG's own length without the filler.
    model.json.replace(model.json.find(R"("byteLength")"), std::string(R"("byteLength":116)").size(),
                       R"("byteLength":)" + std::to_string(model.buffer.size()));
    model.json += R"(,{"buffer":0,"byteOffset":)" + std::to_string(imageAt) + R"(,"byteLength":)" +
                  std::to_string(png.size()) + "}";
    std::string json = model.json + GLTF_ACCESSORS;
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> file;
    // The total is the 12-byte file header, two chunk headers of 8 bytes and both chunks: 28 plus
    // their padded lengths. GLB chunks must be multiples of 4 long, so the JSON is filled with
    // spaces and the binary data with zeros before any length is written.
    Append<uint32_t>(file, {0x46546C67u, 2, uint32_t(28 + json.size() + model.buffer.size()), uint32_t(json.size()),
                            0x4E4F534Au});
    file.insert(file.end(), json.begin(), json.end());
    Append<uint32_t>(file, {uint32_t(model.buffer.size()), 0x004E4942u});
    file.insert(file.end(), model.buffer.begin(), model.buffer.end());
    WriteBytes(path, file);
}

// A 2 x 2 quad (green) and a triangle (textured with skin.png), one line
// and one point; OBJ's texture coordinates run up from the image's bottom.
inline void WriteObj(const std::string& path, const std::string& mtlName) {
    // The material file goes into the folder of `path`. For a path without '/', rfind gives npos,
    // and npos + 1 is 0, so the prefix is empty and the current folder is used.
    WriteText(path.substr(0, path.rfind('/') + 1) + mtlName,
              "newmtl paint\nKd 0 1 0\n\nnewmtl skin\nKd 1 1 1\nmap_Kd skin.png\n");
    WriteText(path, "mtllib " + mtlName +
                        "\nv 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\n"
                        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                        "usemtl paint\nf 1/1 2/2 3/3 4/4\n"
                        "usemtl skin\nf 1/1 3/3 4/4\n"
                        "l 1 2\np 3\n");
}

// One blue triangle of a Z-up scene: (0,0,0), (1,0,0), (0,0,1).
inline void WriteDae(const std::string& path) {
    // The triangle has no texture coordinates or normals. The unit is one metre, so turning the
    // axes is the one change an importer has to make to the positions.
    WriteText(path, R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
 <asset><unit name="meter" meter="1"/><up_axis>Z_UP</up_axis></asset>
 <library_effects><effect id="blue-fx"><profile_COMMON><technique sid="common"><lambert>
  <diffuse><color>0 0 1 1</color></diffuse></lambert></technique></profile_COMMON></effect></library_effects>
 <library_materials><material id="blue" name="blue"><instance_effect url="#blue-fx"/></material></library_materials>
 <library_geometries><geometry id="tri"><mesh>
  <source id="tri-pos"><float_array id="tri-pos-array" count="9">0 0 0 1 0 0 0 0 1</float_array>
   <technique_common><accessor source="#tri-pos-array" count="3" stride="3">
    <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
   </accessor></technique_common></source>
  <vertices id="tri-vtx"><input semantic="POSITION" source="#tri-pos"/></vertices>
  <triangles material="mat" count="1"><input semantic="VERTEX" source="#tri-vtx" offset="0"/><p>0 1 2</p></triangles>
 </mesh></geometry></library_geometries>
 <library_visual_scenes><visual_scene id="scene"><node id="n">
  <instance_geometry url="#tri"><bind_material><technique_common>
   <instance_material symbol="mat" target="#blue"/></technique_common></bind_material></instance_geometry>
 </node></visual_scene></library_visual_scenes>
 <scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)");
}

// A flat grid of `cells` x `cells` squares, two triangles each.
inline void WriteGridObj(const std::string& path, int cells) {
    std::ofstream out(path);
    // Writes (cells + 1) squared vertices in the plane y = 0, row by row, with the row number as
    // z; `cells` must be at least 1. Each has a texture point of the same number, which is why the
    // faces repeat every index.
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x) out << "v " << x << " 0 " << y << "\nvt " << float(x) / cells << ' ' << float(y) / cells << '\n';
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // OBJ counts from 1 and a row holds cells + 1 vertices. For 80 cells the first square
            // has a = 1, b = 2, c = 82 and d = 83, split along a to d.
            const int a = y * (cells + 1) + x + 1, b = a + 1, c = a + cells + 1, d = c + 1;
            out << "f " << a << '/' << a << ' ' << c << '/' << c << ' ' << d << '/' << d << '\n'
                << "f " << a << '/' << a << ' ' << d << '/' << d << ' ' << b << '/' << b << '\n';
        }
}

}  // namespace gv::test
