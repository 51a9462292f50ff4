#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_image.h"

namespace gv {

// The name every material of a face's material word gets: "gv_" and the
// word in 8 hex digits.
std::string GltfMaterialName(uint32_t word);

// The object as binary glTF (.glb): one node called `name`, one mesh of
// triangles in object units with texture points / 16384 as TEXCOORD_0, one
// primitive per run of faces with the same material word, one material per
// word (kept whole in its extras), and the texture embedded as an 8-bit PNG.
// Empty when the texture cannot be encoded.
std::vector<uint8_t> EncodeGlb(const ObjectRecord& object, const TextureImage& texture, const std::string& name);

// Writes the .glb named by the file's base name, replacing the file only
// when all of it was written ("Cannot write file." otherwise), and then says
// how many faces it left out, if any.
bool WriteGlb(const std::string& path, const ObjectRecord& object, const TextureImage& texture,
              Messages& messages);

}  // namespace gv
