/*
 * Recovers the editor's own values from glTF JSON, bare or inside a .glb. ReadGltfExtras locates
 * the JSON, parses it and gathers the texture name and one entry per material, and MaterialWordOf
 * looks a word up in that result. Absent keys and values of the wrong type leave a field unset
 * instead of failing the read.
 */
#include "interchange/gltf_extras.h"

#include <nlohmann/json.hpp>

namespace gv {

namespace {

using nlohmann::json;

// Reads four bytes without a bounds check; the 20-byte minimum in JsonText covers offsets 12 and
// 16.
uint32_t LittleU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// A .glb is "glTF", version, length, then its first chunk, which is the JSON.
std::span<const uint8_t> JsonText(std::span<const uint8_t> file) {
    if (file.size() < 20 || std::string(file.begin(), file.begin() + 4) != "glTF") return file;
    const uint32_t length = LittleU32(file, 12);
    // 20 + length could wrap in 32 bits, so the length is compared with what remains after the 20
    // bytes.
    if (LittleU32(file, 16) != 0x4E4F534Au || length > file.size() - 20) return {};
    return file.subspan(20, length);
}

// extras.gorvan of an object, when it is there.
const json* GorvanExtras(const json& object) {
    if (!object.is_object()) return nullptr;
    auto extras = object.find("extras");
    if (extras == object.end() || !extras->is_object()) return nullptr;
    auto gorvan = extras->find("gorvan");
    return gorvan != extras->end() && gorvan->is_object() ? &*gorvan : nullptr;
}

std::optional<std::string> SceneTextureName(const json& root) {
    auto scenes = root.find("scenes");
    if (scenes == root.end() || !scenes->is_array()) return std::nullopt;
    for (const json& scene : *scenes)
        if (const json* gorvan = GorvanExtras(scene))
            if (auto name = gorvan->find("texture"); name != gorvan->end() && name->is_string())
                return name->get<std::string>();
    return std::nullopt;
}

GltfExtras::Material MaterialExtras(const json& material) {
    GltfExtras::Material out;
    if (!material.is_object()) return out;
    if (auto name = material.find("name"); name != material.end() && name->is_string())
        out.name = name->get<std::string>();
    if (const json* gorvan = GorvanExtras(material))
        if (auto word = gorvan->find("material"); word != gorvan->end() && word->is_number_unsigned() &&
                                                  word->get<uint64_t>() <= 0xFFFFFFFFu)
            out.word = static_cast<uint32_t>(word->get<uint64_t>());
    return out;
}

}  // namespace

GltfExtras ReadGltfExtras(std::span<const uint8_t> file) {
    GltfExtras extras;
    // With exceptions off, bad or empty text gives a discarded value, which the object test below
    // turns into empty extras.
    const json root = json::parse(JsonText(file).begin(), JsonText(file).end(), nullptr, false);
    if (!root.is_object()) return extras;
    extras.textureName = SceneTextureName(root);
    // Even an entry that is no object gets a blank Material, so positions here stay the file's
    // material indices.
    if (auto materials = root.find("materials"); materials != root.end() && materials->is_array())
        for (const json& material : *materials) extras.materials.push_back(MaterialExtras(material));
    return extras;
}

// A name match ends the search even if that material holds no word; the index is tried only when
// no name matches or the name is empty.
std::optional<uint32_t> MaterialWordOf(const GltfExtras& extras, const std::string& name, size_t index) {
    for (const GltfExtras::Material& material : extras.materials)
        if (!name.empty() && material.name == name) return material.word;
    if (index < extras.materials.size()) return extras.materials[index].word;
    return std::nullopt;
}

}  // namespace gv
