#pragma once
#include <span>
#include <vector>

#include "interchange/colour_space.h"
#include "interchange/true_colour_image.h"

namespace gv {

// The pixels of one cell of a 64 × 64 × 64 grid over RGB: how many, and
// their mean in Oklab. Palettes are made from these cells rather than from
// every pixel; the spread inside a cell is the same for any palette, so a
// palette that is better for the cells is better for the pixels.
struct ColourBin {
    Oklab mean;
    double weight = 0;
};

// The occupied cells of the image; `pixels` are its pixels in Oklab.
std::vector<ColourBin> ColourHistogram(const TrueColourImage& image, std::span<const Oklab> pixels);

}  // namespace gv
