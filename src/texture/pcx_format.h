#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "texture/loaded_image.h"

namespace gv {

// Decodes an 8-bit run-length encoded PCX image. The palette is the 769-byte
// block at the end (marker 12), after the rows. Pixel data that end before
// the last row, or a palette block cut short or missing, are TRUNCATED; only
// a header palette kind of 2 may do without the block (a grey ramp), and a
// file of several planes has no palette (all black). A header that claims
// more rows than its data could hold is refused before anything is
// allocated. `image` is written only on success.
ImageReadStatus DecodePcx(std::span<const uint8_t> bytes, LoadedImage& image);

// The PCX file of an image: 128-byte header, rows encoded one by one with
// runs that never cross a row, marker 12 and the palette.
std::vector<uint8_t> EncodePcx(const LoadedImage& image);

}  // namespace gv
