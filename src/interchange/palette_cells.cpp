/*
 * Answers nearest-colour queries from a grid of cubes that fills on demand. A query finds its
 * cube, has the candidate list made if there is none yet, and compares against that list; a colour
 * outside the grid goes to the full search. The lists lie end to end in one vector, with a start
 * and a length per cube.
 */
#include "interchange/palette_cells.h"

#include <algorithm>
#include <cmath>

namespace gv {

namespace {

// Every 8-bit sRGB colour lies in L 0..1, a −0.24..0.28, b −0.32..0.20.
constexpr float CUBE = 1.0f / 128;
// The grid starts one cube early, leaving room for rounding at the edge: L = 0 falls in cube 1.
constexpr float L0 = -CUBE, A0 = -0.24f - CUBE, B0 = -0.32f - CUBE;
constexpr int CUBES_L = 131, CUBES_A = 70, CUBES_B = 70;
// Half a cube's diagonal, a little more for rounding.
const float RADIUS = CUBE * std::sqrt(3.0f) / 2 + 1e-6f;

int CubeOf(float value, float origin, int cubes) {
    const float i = std::floor((value - origin) / CUBE);
    return i >= 0 && i < cubes ? int(i) : -1;
}

}  // namespace

PaletteCells::PaletteCells(std::span<const Oklab> palette)
    : search(palette), colours(palette.begin(), palette.end()), first(CUBES_L * CUBES_A * CUBES_B, -1),
      count(first.size(), 0) {}

void PaletteCells::FindCandidates(int cell, const Oklab& centre) {
    scratch.clear();
    const int nearest = search.Nearest(centre);
    // If the centre's nearest is d away, a colour in the cube has some entry within d + RADIUS, so
    // its own nearest lies within d + 2 * RADIUS of the centre.
    search.Within(centre, std::sqrt(DistanceSquared(centre, colours[nearest])) + 2 * RADIUS, scratch);
    std::sort(scratch.begin(), scratch.end());  // so that a tie goes to the lowest index
    first[cell] = static_cast<int32_t>(candidates.size());
    count[cell] = static_cast<uint16_t>(scratch.size());
    candidates.insert(candidates.end(), scratch.begin(), scratch.end());
}

int PaletteCells::Nearest(const Oklab& colour) {
    const int iL = CubeOf(colour.L, L0, CUBES_L), ia = CubeOf(colour.a, A0, CUBES_A), ib = CubeOf(colour.b, B0, CUBES_B);
    if (iL < 0 || ia < 0 || ib < 0) return search.Nearest(colour);
    const int cell = (iL * CUBES_A + ia) * CUBES_B + ib;
    if (first[cell] < 0)
        FindCandidates(cell, {L0 + (iL + 0.5f) * CUBE, A0 + (ia + 0.5f) * CUBE, B0 + (ib + 0.5f) * CUBE});
    // Taken only after FindCandidates, whose insertion may move the vector's storage.
    const uint8_t* c = &candidates[first[cell]];
    int best = c[0];
    float bestDistance = DistanceSquared(colour, colours[best]);
    for (int k = 1; k < count[cell]; ++k) {
        const float d = DistanceSquared(colour, colours[c[k]]);
        if (d < bestDistance) best = c[k], bestDistance = d;
    }
    return best;
}

}  // namespace gv
