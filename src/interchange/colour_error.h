#pragma once
#include <cstdint>
#include <span>

#include "interchange/colour_space.h"

namespace gv {

// How far a palettised image is from the original: the mean, over all
// pixels, of the Euclidean distance between a pixel and its palette colour,
// in Oklab and in 8-bit RGB.
double MeanOklabError(std::span<const Oklab> pixels, std::span<const uint8_t> indices, std::span<const Oklab> palette);
double MeanRgbError(std::span<const uint8_t> rgba, std::span<const uint8_t> indices, std::span<const uint8_t> palette);

}  // namespace gv
