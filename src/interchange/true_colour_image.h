#pragma once
#include <cstdint>
#include <vector>

namespace gv {

// A decoded picture of another program: 8 bits per channel, four bytes per
// pixel (red, green, blue, alpha), rows top-down.
struct TrueColourImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace gv
