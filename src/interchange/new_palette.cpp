/*
 * Builds a palette for an image in one of two ways. An image with few enough distinct colours
 * keeps them exactly; any other is gathered into histogram bins, which feed a median cut and then
 * serve again to refine its colours. Both ways end in PaletteOf, which packs the colours into the
 * flat byte array.
 */
#include "interchange/new_palette.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "interchange/colour_histogram.h"
#include "interchange/kmeans_refinement.h"
#include "interchange/median_cut.h"

namespace gv {

namespace {

constexpr int PALETTE_SIZE = 256;
// Enough to settle a photo; each pass costs about one mapping of the bins.
constexpr int KMEANS_PASSES = 6;

// The image's distinct colours, sorted, when there are at most 256.
std::optional<std::vector<Rgb>> ExactColours(const TrueColourImage& image) {
    std::unordered_set<uint32_t> seen;
    // The fourth byte of a pixel takes no part, so pixels that differ only there count as one
    // colour.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        seen.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
        if (seen.size() > PALETTE_SIZE) return std::nullopt;
    }
    std::vector<uint32_t> sorted(seen.begin(), seen.end());
    // The set has no fixed order; sorting by red, then green, then blue makes equal sets of
    // colours give equal palettes.
    std::sort(sorted.begin(), sorted.end());
    std::vector<Rgb> colours;
    for (uint32_t c : sorted) colours.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return colours;
}

NewPalette PaletteOf(const std::vector<Rgb>& colours) {
    NewPalette result;
    result.count = static_cast<int>(colours.size());
    // Needs at most 256 colours: colour 255 fills bytes 765 to 767, the last of the array.
    for (size_t i = 0; i < colours.size(); ++i) std::copy(colours[i].begin(), colours[i].end(), &result.palette[3 * i]);
    return result;
}

std::vector<Rgb> MedianCutColours(std::span<const ColourBin> bins) {
    std::vector<Rgb> colours;
    for (const Oklab& c : MedianCut(bins, PALETTE_SIZE)) colours.push_back(RgbOf(c));
    return colours;
}

}  // namespace

NewPalette MakePalette(const TrueColourImage& image, std::span<const Oklab> pixels) {
    if (auto exact = ExactColours(image)) return PaletteOf(*exact);
    const std::vector<ColourBin> bins = ColourHistogram(image, pixels);
    return PaletteOf(RefineByKMeans(bins, MedianCutColours(bins), KMEANS_PASSES).colours);
}

NewPalette MedianCutPalette(const TrueColourImage& image, std::span<const Oklab> pixels) {
    return PaletteOf(MedianCutColours(ColourHistogram(image, pixels)));
}

}  // namespace gv
