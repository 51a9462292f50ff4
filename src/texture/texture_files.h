#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/messages.h"
#include "texture/loaded_image.h"

namespace gv {

// The two texture file formats; the numbers are the save kinds.
enum class TextureKind { PCX = 1, BMX = 2 };

// "BMX" in the first three bytes is a BMX file; anything else is taken as PCX.
TextureKind TextureKindOf(std::span<const uint8_t> bytes);

const char* TextureKindName(TextureKind kind);

// Reads a texture file, its format told by its content and not by its name.
// The kind read, or nothing after "Cannot open file.", "Not a valid .BMX
// file." or "Not a valid .PCX file."; `image` is written only on success.
std::optional<TextureKind> LoadTextureFile(const std::string& path, LoadedImage& image, Messages& messages);

// Writes the image in the given format, replacing the file only when all of
// it was written; "Cannot write file." when that fails.
bool WriteTextureFile(TextureKind kind, const std::string& path, const LoadedImage& image, Messages& messages);

}  // namespace gv
