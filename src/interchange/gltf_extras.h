#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gv {

// What the editor keeps in a glTF's extras: the texture name (scene extras)
// and each material's own word (material extras, by material index).
struct GltfExtras {
    std::optional<std::string> textureName;
    struct Material {
        std::string name;
        std::optional<uint32_t> word;
    };
    std::vector<Material> materials;
};

// Reads the JSON of a .gltf or the JSON chunk of a .glb; empty extras for
// anything else or for a file that holds none.
GltfExtras ReadGltfExtras(std::span<const uint8_t> file);

// The word of a material the model reader names: by "gv_XXXXXXXX" name
// first, else by its index in the file.
std::optional<uint32_t> MaterialWordOf(const GltfExtras& extras, const std::string& name, size_t index);

}  // namespace gv
