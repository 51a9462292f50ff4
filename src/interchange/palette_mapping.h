#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "interchange/colour_space.h"

namespace gv {

// The palette index of every pixel (width × height, row by row): the nearest
// palette colour in Oklab, or with Floyd–Steinberg dithering, the nearest to
// the pixel plus the error its left and upper neighbours passed on (7/16 to
// the right, 3/16, 5/16 and 1/16 to the row below).
std::vector<uint8_t> MapToPalette(std::span<const Oklab> pixels, int32_t width, std::span<const Oklab> palette,
                                  bool dither);

}  // namespace gv
