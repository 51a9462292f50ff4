#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "texture/loaded_image.h"

namespace gv {

// Decodes a BMX image: 16-byte header (format byte 1), then palette and
// pixels, scrambled pixels first. A file shorter than its header says is
// TRUNCATED. `image` is written only on success.
ImageReadStatus DecodeBmx(std::span<const uint8_t> bytes, LoadedImage& image);

// The BMX file of an image; the image itself is not touched.
std::vector<uint8_t> EncodeBmx(const LoadedImage& image);

}  // namespace gv
