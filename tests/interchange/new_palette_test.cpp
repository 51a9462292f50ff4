/*
 * Tests the making of a palette for a true-colour image, both as a whole and in its stages: pixels
 * are gathered into weighted bins, median cut turns the bins into starting colours, and k-means
 * refines those. Images with few colours must come back exactly, while photos are judged by the
 * mean Oklab error left after mapping. The images are built in code and the tests share no state,
 * so they can run in any order.
 */
#include "interchange/new_palette.h"

#include <gtest/gtest.h>

#include <set>

#include "interchange/colour_histogram.h"
#include "interchange/colour_error.h"
#include "interchange/image_palettising.h"
#include "interchange/kmeans_refinement.h"
#include "interchange/median_cut.h"
#include "interchange/palette_mapping.h"
#include "support/photo_like_image.h"
#include "texture/texture_image.h"

namespace gv {
namespace {

// An image of exactly `colours` distinct colours, neighbours so close that
// several share a histogram cell.
TrueColourImage ImageOfColours(int colours) {
    TrueColourImage image{colours, 3, {}};
    // The three rows are alike, so each colour covers three pixels. Red alone tells the columns
    // apart, which holds up to 256 colours; one more would wrap to 0.
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < colours; ++i)
            image.rgba.insert(image.rgba.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 255});
    return image;
}

// Maps without dithering, so the result depends on the palette's colours alone and two palettes
// for one image can be compared.
double MeanError(const TrueColourImage& image, const NewPalette& made) {
    const std::vector<Oklab> pixels = OklabPixels(image);
    const std::vector<Oklab> palette = OklabPalette(made.palette, made.count);
    return MeanOklabError(pixels, MapToPalette(pixels, image.width, palette, false), palette);
}

TEST(NewPalette, KeepsEveryColourOfAnImageOfAtMost256) {
    for (int colours : {1, 2, 200, 256}) {
        const TrueColourImage image = ImageOfColours(colours);
        const LoadedImage texture = PalettiseImage(image, {PaletteChoice::NEW, true}, {});
        EXPECT_EQ(CountColoursUsed(texture.pixels), colours);
        // Compares colours through the palette rather than indices, so the entries may stand in
        // any order. The palette has 3 bytes an entry, the image 4 bytes a pixel.
        for (size_t i = 0; i < texture.pixels.size(); ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(texture.palette[3 * texture.pixels[i] + k], image.rgba[4 * i + k]) << colours << " at " << i;
    }
}

TEST(NewPalette, MakesAFullPaletteForAPhoto) {
    const TrueColourImage photo = test::PhotoLikeImage(128, 96);
    const NewPalette made = MakePalette(photo, OklabPixels(photo));
    EXPECT_EQ(made.count, 256);
    std::set<std::array<uint8_t, 3>> distinct;
    for (int i = 0; i < made.count; ++i) distinct.insert({made.palette[3 * i], made.palette[3 * i + 1], made.palette[3 * i + 2]});
    // Leaves room for a few entries that coincide: with 256 entries, up to 15 may repeat another.
    EXPECT_GT(distinct.size(), 240u);
    EXPECT_LT(MeanError(photo, made), 0.02);  // a just noticeable difference in Oklab
}

TEST(NewPalette, MedianCutGivesNoMoreColoursThanBins) {
    const std::vector<ColourBin> bins = {{OklabOf({10, 10, 10}), 5}, {OklabOf({200, 0, 0}), 1}, {OklabOf({0, 0, 200}), 3}};
    EXPECT_EQ(MedianCut(bins, 256).size(), 3u);
    // Grey weighs 5 and the other two bins 1 + 3 = 4 together. Which side of the cut comes first
    // is left open, so both places are tried below.
    const std::vector<Oklab> two = MedianCut(bins, 2);
    ASSERT_EQ(two.size(), 2u);
    // The heaviest bin is alone on one side of the cut, so one colour is it.
    EXPECT_TRUE(DistanceSquared(two[0], bins[0].mean) < 1e-9f || DistanceSquared(two[1], bins[0].mean) < 1e-9f);
    EXPECT_TRUE(MedianCut({}, 256).empty());
}

// k-means keeps the best palette it saw, so it is never worse than its
// start; on a photo it is clearly better.
TEST(NewPalette, KMeansImprovesOnItsMedianCutStart) {
    const struct {
        unsigned seed;
        int width, height;
    } cases[] = {{1, 96, 64}, {2, 64, 64}, {3, 160, 40}};
    for (const auto& c : cases) {
        const TrueColourImage photo = test::PhotoLikeImage(c.width, c.height, c.seed);
        const std::vector<Oklab> pixels = OklabPixels(photo);
        const double start = MeanError(photo, MedianCutPalette(photo, pixels));
        const double refined = MeanError(photo, MakePalette(photo, pixels));
        // Asks for a gain of more than 3 percent: a start of 0.0100 must fall below 0.0097.
        EXPECT_LT(refined, start * 0.97) << c.seed;

        const std::vector<ColourBin> bins = ColourHistogram(photo, pixels);
        std::vector<Rgb> colours;
        for (const Oklab& colour : MedianCut(bins, 256)) colours.push_back(RgbOf(colour));
        // With no rounds to run, the error is that of the starting colours, measured over the same
        // bins as the later calls. MeanError works on pixels, so its figures are not comparable
        // with these.
        const double startError = RefineByKMeans(bins, colours, 0).error;
        EXPECT_LE(RefineByKMeans(bins, colours, 1).error, startError);
        const RefinedPalette refinedBins = RefineByKMeans(bins, colours, 8);
        EXPECT_LE(refinedBins.error, RefineByKMeans(bins, colours, 1).error);
        // The error told is the returned palette's own.
        EXPECT_DOUBLE_EQ(RefineByKMeans(bins, refinedBins.colours, 0).error, refinedBins.error);
    }
}

TEST(NewPalette, HistogramKeepsEveryPixel) {
    const TrueColourImage photo = test::PhotoLikeImage(50, 40);
    const std::vector<ColourBin> bins = ColourHistogram(photo, OklabPixels(photo));
    double weight = 0;
    for (const ColourBin& bin : bins) weight += bin.weight;
    // The weights are pixel counts, 2000 in all, small enough for a double to add exactly.
    EXPECT_EQ(weight, 50 * 40);
    // More than 500 bins for 2000 pixels means fewer than four pixels a bin on average, so a
    // histogram that is too coarse fails here.
    EXPECT_GT(bins.size(), 500u);
}

}  // namespace
}  // namespace gv
