#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "texture/loaded_image.h"

namespace gv {

// Decodes an 8-bit run-length encoded PCX image. Pixel data that end before
// the last row, or a palette block cut short, are TRUNCATED; a header that
// claims more rows than its data could hold is refused before anything is
// allocated. The palette is the 769-byte block at the end (marker 12);
// without it a header palette kind of 2 gives a grey ramp and anything else
// all black. `image` is written only on success.
ImageReadStatus DecodePcx(std::span<const uint8_t> bytes, LoadedImage& image);

// The PCX file of an image: 128-byte header, rows encoded one by one with
// runs that never cross a row, marker 12 and the palette.
std::vector<uint8_t> EncodePcx(const LoadedImage& image);

}  // namespace gv
