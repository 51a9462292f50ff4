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
    // The index of the nearest colour; the lowest index wins a tie. A hint,
    // the answer for a similar colour (a neighbouring pixel's), makes the
    // search shorter and never changes its answer.
    int Nearest(const Oklab& colour, int hint = -1) const;

    // Appends the index of every colour at most `radius` from the given
    // colour, in no particular order.
    void Within(const Oklab& colour, float radius, std::vector<uint8_t>& indices) const;

private:
    std::vector<Oklab> colours;  // in palette order
    std::vector<Oklab> sorted;
    std::vector<int> entry;  // the palette index of each sorted colour
};

}  // namespace gv
