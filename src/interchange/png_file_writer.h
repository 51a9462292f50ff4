#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/messages.h"
#include "texture/loaded_image.h"
#include "texture/texture_image.h"

namespace gv {

// A texture as an 8-bit palettised PNG: its palette's 256 colours and its rows
// of palette indices, row 0 on top. Empty when the size does not match the
// pixels.
std::vector<uint8_t> EncodePalettedPng(int width, int height, std::span<const uint8_t> pixels,
                                       const std::array<uint8_t, 768>& palette);
std::vector<uint8_t> EncodePalettedPng(const TextureImage& texture);

// Writes that PNG, replacing the file only when all of it was written; false
// after "Cannot write file." otherwise.
bool WritePalettedPng(const std::string& path, const TextureImage& texture, Messages& messages);
bool WritePalettedPng(const std::string& path, const LoadedImage& image, Messages& messages);

}  // namespace gv
