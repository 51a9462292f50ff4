/*
 * Measures how well a palettised image matches its source by averaging per-pixel colour distances,
 * with 0 for an empty image.
 */
#include "interchange/colour_error.h"

#include <cmath>

namespace gv {

double MeanOklabError(std::span<const Oklab> pixels, std::span<const uint8_t> indices, std::span<const Oklab> palette) {
    double sum = 0;
    // The root is taken per pixel, before summing, so the result is a mean distance and not a root
    // mean square. There must be an index for every pixel.
    for (size_t i = 0; i < pixels.size(); ++i) sum += std::sqrt(DistanceSquared(pixels[i], palette[indices[i]]));
    return pixels.empty() ? 0 : sum / double(pixels.size());
}

double MeanRgbError(std::span<const uint8_t> rgba, std::span<const uint8_t> indices, std::span<const uint8_t> palette) {
    double sum = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        double squares = 0;
        for (int k = 0; k < 3; ++k) {
            // Source pixels are four bytes apart and palette entries three; alpha is left out.
            const double d = double(rgba[4 * i + k]) - palette[3 * indices[i] + k];
            squares += d * d;
        }
        sum += std::sqrt(squares);
    }
    return indices.empty() ? 0 : sum / double(indices.size());
}

}  // namespace gv
