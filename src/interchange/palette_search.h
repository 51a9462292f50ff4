#pragma once
#include <span>
#include <vector>

#include "interchange/colour_space.h"

namespace gv {

// The nearest of a set of palette colours. The colours are kept sorted by
// lightness, and a search walks outward from the query's lightness until the
// lightness difference alone exceeds the best distance found: exact, and a
// fraction of the comparisons of trying every entry.
class PaletteSearch {
public:
    explicit PaletteSearch(std::span<const Oklab> palette);
    // The index of the nearest colour; the lowest index wins a tie.
    int Nearest(const Oklab& colour) const;

private:
    std::vector<Oklab> sorted;
    std::vector<int> entry;  // the palette index of each sorted colour
};

}  // namespace gv
