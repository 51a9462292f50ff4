#include "interchange/palette_mapping.h"

#include <gtest/gtest.h>

#include <random>

#include "interchange/palette_search.h"

namespace gv {
namespace {

std::vector<Oklab> Colours(std::initializer_list<Rgb> colours) {
    std::vector<Oklab> lab;
    for (const Rgb& c : colours) lab.push_back(OklabOf(c));
    return lab;
}

TEST(PaletteMapping, TakesTheNearestColourInOklab) {
    // black, white, red, green, blue, mid grey, the same red again
    const std::vector<Oklab> palette =
        Colours({{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}, {255, 0, 0}});
    const struct {
        Rgb colour;
        int entry;
    } cases[] = {
        {{0, 0, 0}, 0},       {{255, 255, 255}, 1}, {{255, 0, 0}, 2},  // exact, the lower of two equal entries
        {{240, 30, 20}, 2},   {{10, 200, 40}, 3},   {{20, 20, 230}, 4}, {{120, 135, 126}, 5},
        {{30, 30, 30}, 0},    {{235, 240, 250}, 1},
        // Nearer to black in RGB (distance 64 against 77) but nearer to grey as seen.
        {{64, 64, 64}, 5},
    };
    for (const auto& c : cases) {
        const std::vector<Oklab> pixel = Colours({c.colour});
        EXPECT_EQ(MapToPalette(pixel, 1, palette, false)[0], c.entry) << testing::PrintToString(c.colour);
    }
}

TEST(PaletteMapping, SearchFindsWhatTryingEveryEntryFinds) {
    std::mt19937 random(11);
    const auto randomColour = [&] { return OklabOf({uint8_t(random()), uint8_t(random()), uint8_t(random())}); };
    for (int size : {1, 2, 17, 256}) {
        std::vector<Oklab> palette(size);
        for (Oklab& c : palette) c = randomColour();
        palette[size / 2] = palette[0];  // a duplicate: the lower index wins
        const PaletteSearch search(palette);
        for (int round = 0; round < 2000; ++round) {
            const Oklab colour = round % 10 == 0 ? palette[round % size] : randomColour();
            int best = 0;
            for (int i = 1; i < size; ++i)
                if (DistanceSquared(colour, palette[i]) < DistanceSquared(colour, palette[best])) best = i;
            ASSERT_EQ(search.Nearest(colour), best) << size << " colours, round " << round;
            ASSERT_EQ(search.Nearest(colour, int(random() % size)), best) << "with a hint, round " << round;
        }
    }
}

// Without dithering every pixel goes through the cubes of PaletteCells; the
// answer must be the one of trying every entry, for colours all over the
// gamut, on cube corners, and outside it.
TEST(PaletteMapping, EveryPixelTakesWhatTryingEveryEntryFinds) {
    std::mt19937 random(5);
    const auto randomColour = [&] { return OklabOf({uint8_t(random()), uint8_t(random()), uint8_t(random())}); };
    for (int size : {1, 3, 40, 256}) {
        std::vector<Oklab> palette(size);
        for (Oklab& c : palette) c = randomColour();
        palette[size - 1] = palette[0];
        std::vector<Oklab> pixels(20000);
        for (Oklab& p : pixels) p = randomColour();
        pixels[0] = {1.5f, 0, 0};
        pixels[1] = {0, -0.24f - 1.0f / 128, 0.2f};
        pixels[2] = {0.5f, 0.0f, -0.5f};
        for (int i = 3; i < 40; ++i) pixels[i] = palette[i % size];
        std::uniform_real_distribution<float> wide(-0.6f, 1.2f);  // also far outside the gamut, as dithering can ask
        for (int i = 40; i < 2000; ++i) pixels[i] = {wide(random), wide(random) / 2, wide(random) / 2};
        const std::vector<uint8_t> mapped = MapToPalette(pixels, 100, palette, false);
        for (size_t i = 0; i < pixels.size(); ++i) {
            int best = 0;
            for (int k = 1; k < size; ++k)
                if (DistanceSquared(pixels[i], palette[k]) < DistanceSquared(pixels[i], palette[best])) best = k;
            ASSERT_EQ(mapped[i], best) << size << " colours, pixel " << i;
        }
    }
}

// A grey between black and white: alone it takes the nearer of the two
// everywhere; dithered, white and black alternate so that the mean
// lightness is the grey's.
TEST(PaletteMapping, DitheringSpreadsTheErrorToKeepTheMeanColour) {
    const std::vector<Oklab> palette = Colours({{0, 0, 0}, {255, 255, 255}});
    const int width = 64, height = 64;
    const struct {
        Rgb grey;
    } cases[] = {{{100, 100, 100}}, {{160, 160, 160}}, {{30, 30, 30}}};
    for (const auto& c : cases) {
        const std::vector<Oklab> pixels(width * height, OklabOf(c.grey));
        const std::vector<uint8_t> plain = MapToPalette(pixels, width, palette, false);
        const std::vector<uint8_t> dithered = MapToPalette(pixels, width, palette, true);
        const int nearer = palette[1].L - pixels[0].L < pixels[0].L ? 1 : 0;
        EXPECT_EQ(std::count(plain.begin(), plain.end(), nearer), width * height);
        const double whites = std::count(dithered.begin(), dithered.end(), 1);
        EXPECT_NEAR(whites / (width * height), pixels[0].L / palette[1].L, 0.01) << int(c.grey[0]);
        // The other colour is spread over the image, not gathered at its end.
        const auto half = dithered.begin() + dithered.size() / 2;
        EXPECT_NEAR(std::count(dithered.begin(), half, 1), std::count(half, dithered.end(), 1), whites * 0.1 + 2);
    }
}

TEST(PaletteMapping, DitheringLeavesColoursOfThePaletteAlone) {
    const std::vector<Oklab> palette = Colours({{0, 0, 0}, {200, 30, 40}, {255, 255, 255}});
    std::vector<Oklab> pixels;
    for (int i = 0; i < 300; ++i) pixels.push_back(palette[(i * 7) % 3]);
    EXPECT_EQ(MapToPalette(pixels, 20, palette, true), MapToPalette(pixels, 20, palette, false));
    for (int i = 0; i < 300; ++i) EXPECT_EQ(MapToPalette(pixels, 20, palette, true)[i], (i * 7) % 3);
}

}  // namespace
}  // namespace gv
