#pragma once
#include <span>
#include <vector>

#include "interchange/colour_histogram.h"

namespace gv {

// A palette of 8-bit colours and the weighted squared Oklab error of the
// bins when each takes its nearest colour.
struct RefinedPalette {
    std::vector<Rgb> colours;
    double error = 0;
};

// Lloyd's k-means over the bins from the start colours: each pass gives every
// bin its nearest colour and moves every colour to the mean of its bins.
// Colours are rounded to 8 bits after each pass, which can cost a little, so
// the best palette seen is returned: never worse than the start.
RefinedPalette RefineByKMeans(std::span<const ColourBin> bins, std::vector<Rgb> start, int passes);

}  // namespace gv
