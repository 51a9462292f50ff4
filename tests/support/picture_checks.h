#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

namespace gv::test {

// Whether a picture shows one solid, whole thing on `background`: what is
// drawn keeps clear of the picture's edges (nothing is cut there), spans at
// least a third of the picture one way, and has no gap along the middle row
// and column of its extent. Otherwise says why.
inline std::string SolidAndWhole(const uint32_t* pixels, int width, int height, uint32_t background) {
    const auto drawn = [&](int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)] != background; };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (drawn(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return "all background";
    if (left == 0 || top == 0 || right == width - 1 || bottom == height - 1) return "cut at an edge";
    if (3 * (right - left + 1) < width && 3 * (bottom - top + 1) < height) return "small";
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    int first = width, last = -1;
    for (int x = left; x <= right; ++x)
        if (drawn(x, midY)) first = std::min(first, x), last = std::max(last, x);
    for (int x = first; x <= last; ++x)
        if (!drawn(x, midY)) return "a gap in the middle row";
    first = height, last = -1;
    for (int y = top; y <= bottom; ++y)
        if (drawn(midX, y)) first = std::min(first, y), last = std::max(last, y);
    for (int y = first; y <= last; ++y)
        if (!drawn(midX, y)) return "a gap in the middle column";
    return "";
}

}  // namespace gv::test
