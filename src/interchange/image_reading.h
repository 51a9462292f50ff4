#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "interchange/true_colour_image.h"
#include "model/messages.h"
#include "texture/loaded_image.h"

namespace gv {

// The true-colour formats a texture can be made from.
enum class ImageFileKind { PNG, JPEG, TGA, BMP };

// PNG, JPEG and BMP by their first bytes; otherwise by the extension (TGA has
// no signature), so that a damaged .png is reported as a PNG. A file that
// starts "BMX" is the game's texture whatever its name.
std::optional<ImageFileKind> ImageFileKindOf(std::span<const uint8_t> start, const std::string& extension);

enum class ImageDecodeStatus { OK, TOO_LARGE, INVALID };

struct ImageSize {
    int64_t width = 0, height = 0;
};

// The size a file's header gives, without decoding it; nothing when the
// header cannot be read.
std::optional<ImageSize> ImageSizeOf(std::span<const uint8_t> bytes, ImageFileKind kind);

// Decodes a whole file through libpng (PNG) or stb_image (the others). The
// size is checked against maxTexels and the texture limits before any pixel
// is decoded; `image` is written only on success.
ImageDecodeStatus DecodeImage(std::span<const uint8_t> bytes, ImageFileKind kind, TrueColourImage& image,
                              int64_t maxTexels = MAX_TEXTURE_TEXELS);

// Reads an image file of the given kind. Nothing after "Cannot open file.",
// the too-large message or "Not a valid .PNG file." (likewise the others).
std::optional<TrueColourImage> ReadImageFile(const std::string& path, ImageFileKind kind, Messages& messages);

}  // namespace gv
