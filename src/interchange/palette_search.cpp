/*
 * Both searches work on the colours sorted by lightness, with `entry` leading from a sorted place
 * back to the palette index. A difference in lightness is never more than the whole distance,
 * which lets Nearest stop early and Within scan just a band.
 */
#include "interchange/palette_search.h"

#include <algorithm>
#include <numeric>

namespace gv {

PaletteSearch::PaletteSearch(std::span<const Oklab> palette)
    : colours(palette.begin(), palette.end()), entry(palette.size()) {
    std::iota(entry.begin(), entry.end(), 0);
    // Lightnesses 0.9, 0.1, 0.5 give the entries 1, 2, 0.
    std::stable_sort(entry.begin(), entry.end(), [&](int i, int j) { return palette[i].L < palette[j].L; });
    sorted.reserve(palette.size());
    for (int i : entry) sorted.push_back(palette[i]);
}

int PaletteSearch::Nearest(const Oklab& colour, int hint) const {
    const int n = static_cast<int>(sorted.size());
    const int start = static_cast<int>(
        std::lower_bound(sorted.begin(), sorted.end(), colour.L, [](const Oklab& p, float L) { return p.L < L; }) -
        sorted.begin());
    int best = hint;
    // Without a hint the 0 is a placeholder; the tests on `best` keep it from being compared.
    float bestDistance = hint >= 0 ? DistanceSquared(colours[hint], colour) : 0;
    const auto consider = [&](int k) {
        const float dL = sorted[k].L - colour.L;
        // Equal is not enough to stop: a tie may still give a lower index.
        if (best >= 0 && dL * dL > bestDistance) return false;
        const float d = DistanceSquared(sorted[k], colour);
        if (best < 0 || d < bestDistance || (d == bestDistance && entry[k] < best)) {
            best = entry[k];
            bestDistance = d;
        }
        return true;
    };
    for (int up = start, down = start - 1; up < n || down >= 0;) {
        // A refusal closes one direction only, since entries farther that way differ at least as
        // much in lightness.
        if (up < n && !consider(up++)) up = n;
        if (down >= 0 && !consider(down--)) down = -1;
    }
    // Still -1 when the palette is empty and no hint was given.
    return best;
}

void PaletteSearch::Within(const Oklab& colour, float radius, std::vector<uint8_t>& indices) const {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), colour.L - radius,
                                        [](const Oklab& p, float L) { return p.L < L; });
    for (auto it = first; it != sorted.end() && it->L <= colour.L + radius; ++it)
        if (DistanceSquared(*it, colour) <= radius * radius)
            indices.push_back(static_cast<uint8_t>(entry[it - sorted.begin()]));
}

}  // namespace gv
