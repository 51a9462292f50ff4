/*
 * Refines a palette by repeatedly assigning histogram bins to their nearest colours in Oklab and
 * moving the colours to the bin means. Assign measures the palette it is given and overwrites it
 * with the next one, while RefineByKMeans keeps the best measured.
 */
#include "interchange/kmeans_refinement.h"

#include "interchange/palette_search.h"

namespace gv {

namespace {

struct Sum {
    double L = 0, a = 0, b = 0, weight = 0;
};

std::vector<Oklab> OklabOfAll(const std::vector<Rgb>& colours) {
    std::vector<Oklab> lab;
    for (const Rgb& c : colours) lab.push_back(OklabOf(c));
    return lab;
}

// One assignment: the error of the colours and the means of their bins. A
// colour no bin chose stays where it is.
double Assign(std::span<const ColourBin> bins, std::vector<Rgb>& colours) {
    // Taken before any colour moves, so the error and the sums all refer to the incoming palette.
    const std::vector<Oklab> lab = OklabOfAll(colours);
    const PaletteSearch search(lab);
    std::vector<Sum> sums(colours.size());
    double error = 0;
    for (const ColourBin& bin : bins) {
        const int k = search.Nearest(bin.mean);
        error += bin.weight * DistanceSquared(bin.mean, lab[k]);
        sums[k].L += bin.weight * bin.mean.L;
        sums[k].a += bin.weight * bin.mean.a;
        sums[k].b += bin.weight * bin.mean.b;
        sums[k].weight += bin.weight;
    }
    for (size_t k = 0; k < colours.size(); ++k) {
        const Sum& s = sums[k];
        if (s.weight > 0)
            colours[k] = RgbOf({float(s.L / s.weight), float(s.a / s.weight), float(s.b / s.weight)});
    }
    return error;
}

}  // namespace

RefinedPalette RefineByKMeans(std::span<const ColourBin> bins, std::vector<Rgb> start, int passes) {
    RefinedPalette best{start, 0};
    std::vector<Rgb> colours = std::move(start);
    // The bound is inclusive because moved colours are only measured by the following pass: with
    // passes 1, pass 0 measures the start and pass 1 the moved palette.
    for (int pass = 0; pass <= passes; ++pass) {
        // Kept because Assign returns the error of this palette but leaves its successor in
        // colours.
        const std::vector<Rgb> assessed = colours;
        const double error = Assign(bins, colours);
        if (pass == 0 || error < best.error) best = {assessed, error};
        else break;  // rounding has stopped the descent
    }
    return best;
}

}  // namespace gv
