#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "interchange/palette_search.h"

namespace gv {

// The nearest palette colour for a great many colours, as PaletteSearch
// answers it but faster: Oklab is cut into small cubes, and each cube, the
// first time a colour falls in it, keeps the few palette colours that can be
// nearest to anything inside it (those within the nearest distance from its
// centre plus its diameter). A colour then compares against those alone.
class PaletteCells {
public:
    explicit PaletteCells(std::span<const Oklab> palette);
    // The index of the nearest colour; the lowest index wins a tie.
    int Nearest(const Oklab& colour);

private:
    void FindCandidates(int cell, const Oklab& centre);

    PaletteSearch search;
    std::vector<Oklab> colours;
    std::vector<int32_t> first;   // per cube: its first candidate, −1 until it is needed
    std::vector<uint16_t> count;  // per cube: how many candidates
    std::vector<uint8_t> candidates;
    std::vector<uint8_t> scratch;
};

}  // namespace gv
