/*
 * Chooses a palette index for each pixel by one of two routes. Without dithering a pixel's answer
 * depends on its colour alone, so the cubes of PaletteCells can be reused across the image. With
 * dithering it also depends on errors from earlier pixels, so the pixels are taken strictly in
 * reading order.
 */
#include "interchange/palette_mapping.h"

#include "interchange/palette_cells.h"
#include "interchange/palette_search.h"

namespace gv {

namespace {

Oklab Plus(const Oklab& p, const Oklab& q) { return {p.L + q.L, p.a + q.a, p.b + q.b}; }

void AddScaled(Oklab& to, const Oklab& error, float weight) {
    to.L += error.L * weight;
    to.a += error.a * weight;
    to.b += error.b * weight;
}

std::vector<uint8_t> MapNearest(std::span<const Oklab> pixels, std::span<const Oklab> palette) {
    PaletteCells cells(palette);
    std::vector<uint8_t> indices(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) indices[i] = static_cast<uint8_t>(cells.Nearest(pixels[i]));
    return indices;
}

// Two rows of carried error, each with a spare cell at both ends so that the
// edges need no test.
std::vector<uint8_t> MapDithered(std::span<const Oklab> pixels, int32_t width, std::span<const Oklab> palette,
                                 const PaletteSearch& search) {
    std::vector<uint8_t> indices(pixels.size());
    std::vector<Oklab> current(width + 2), below(width + 2);
    for (size_t row = 0; row * width < pixels.size(); ++row) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = row * width + x;
            // Pixel x owns cell x + 1, so its right neighbour is x + 2 and the cells below it run
            // from x to x + 2.
            const Oklab wanted = Plus(pixels[i], current[x + 1]);
            const int index = search.Nearest(wanted, x > 0 ? indices[i - 1] : -1);
            indices[i] = static_cast<uint8_t>(index);
            // Measured from the wanted colour, not the pixel's own, so that error received earlier
            // is carried on.
            const Oklab error{wanted.L - palette[index].L, wanted.a - palette[index].a, wanted.b - palette[index].b};
            // The weights add up to 1: an error of 0.16 sends 0.07 right and 0.03, 0.05 and 0.01
            // below.
            AddScaled(current[x + 2], error, 7.0f / 16);
            AddScaled(below[x], error, 3.0f / 16);
            AddScaled(below[x + 1], error, 5.0f / 16);
            AddScaled(below[x + 2], error, 1.0f / 16);
        }
        current.swap(below);
        // After the swap this row holds spent errors, which must not be added again.
        below.assign(width + 2, Oklab{});
    }
    return indices;
}

}  // namespace

std::vector<uint8_t> MapToPalette(std::span<const Oklab> pixels, int32_t width, std::span<const Oklab> palette,
                                  bool dither) {
    if (!dither) return MapNearest(pixels, palette);
    return MapDithered(pixels, width, palette, PaletteSearch(palette));
}

}  // namespace gv
