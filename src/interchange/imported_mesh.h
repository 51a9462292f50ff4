#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gv {

// A model of another tool as the importer hands it back: every mesh of the
// scene merged, node transforms applied, in the model's own axes and units.
struct ImportedVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;  // 0..1 across the image, v downwards from its top row
    friend bool operator==(const ImportedVertex&, const ImportedVertex&) = default;
};

struct ImportedTriangle {
    uint32_t corner[3] = {0, 0, 0};  // vertex indices
    uint32_t material = 0;           // material index
    friend bool operator==(const ImportedTriangle&, const ImportedTriangle&) = default;
};

struct ImportedMaterial {
    float red = 1, green = 1, blue = 1;  // base colour, linear 0..1
    bool textured = false;               // has a base-colour texture
    // The editor's own material word, when the model kept it (glTF extras).
    std::optional<uint32_t> word;
    friend bool operator==(const ImportedMaterial&, const ImportedMaterial&) = default;
};

struct ImportedMesh {
    std::vector<ImportedVertex> vertices;
    std::vector<ImportedTriangle> triangles;
    std::vector<ImportedMaterial> materials;
    uint32_t pointCount = 0;  // points and lines the model holds, not taken
    uint32_t lineCount = 0;
    std::optional<std::string> textureName;  // the editor's texture name, when kept
    // The base-colour image: a file beside the model, or the embedded image
    // written out by the importer (then temporary, for the caller to remove).
    std::string imagePath;
    bool imageTemporary = false;
    friend bool operator==(const ImportedMesh&, const ImportedMesh&) = default;
};

}  // namespace gv
