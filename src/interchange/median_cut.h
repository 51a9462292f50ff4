#pragma once
#include <span>
#include <vector>

#include "interchange/colour_histogram.h"

namespace gv {

// Up to `colours` colours for the bins (fewer when there are fewer bins):
// starting from one box around all of them, the box with the largest
// weighted squared spread is split at the weighted median of its widest
// axis, until there are enough boxes; each box gives its weighted mean.
std::vector<Oklab> MedianCut(std::span<const ColourBin> bins, int colours);

}  // namespace gv
