#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "interchange/colour_space.h"
#include "interchange/true_colour_image.h"

namespace gv {

// A palette made for the image: its own colours when it has at most 256 (so
// a texture saved as an image comes back exactly), else 256 colours by median
// cut refined by a few k-means passes in Oklab. Unused entries are black.
struct NewPalette {
    std::array<uint8_t, 768> palette{};
    int count = 0;  // entries in use, from 0
};

NewPalette MakePalette(const TrueColourImage& image, std::span<const Oklab> pixels);

// The median cut start alone, for comparison with the refined palette.
NewPalette MedianCutPalette(const TrueColourImage& image, std::span<const Oklab> pixels);

}  // namespace gv
