/*
 * Condenses an image into its occupied colour cells by summing Oklab values per cell and dividing
 * by the pixel count.
 */
#include "interchange/colour_histogram.h"

namespace gv {

namespace {

struct Sum {
    double L = 0, a = 0, b = 0;
    uint32_t count = 0;
};

// Six high bits per channel form an 18-bit index: (255, 128, 4) gives 63, 32 and 1, hence cell
// 260097. The table below needs exactly 1 << 18 entries for this.
size_t CellOf(const uint8_t* rgb) { return size_t(rgb[0] >> 2) << 12 | size_t(rgb[1] >> 2) << 6 | (rgb[2] >> 2); }

}  // namespace

std::vector<ColourBin> ColourHistogram(const TrueColourImage& image, std::span<const Oklab> pixels) {
    std::vector<Sum> cells(size_t{1} << 18);
    for (size_t i = 0; i < pixels.size(); ++i) {
        Sum& cell = cells[CellOf(&image.rgba[4 * i])];
        cell.L += pixels[i].L;
        cell.a += pixels[i].a;
        cell.b += pixels[i].b;
        ++cell.count;
    }
    std::vector<ColourBin> bins;
    for (const Sum& cell : cells) {
        if (cell.count == 0) continue;
        const double n = cell.count;
        bins.push_back({{float(cell.L / n), float(cell.a / n), float(cell.b / n)}, n});
    }
    return bins;
}

}  // namespace gv
