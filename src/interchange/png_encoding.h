#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace gv {

// What a PNG is made of: RGB rows (3 bytes a pixel) or palette rows (1 byte
// a pixel, the palette's 256 colours as red, green, blue).
struct PngPicture {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> palette;  // empty: true colour
    // Fills the row's bytes for row y, top row first.
    std::function<void(int y, uint8_t* row)> fillRow;
};

// The PNG file's bytes; empty when libpng refused the picture. Compressed
// for speed, not size: the fastest deflate level and one cheap filter.
std::vector<uint8_t> EncodePng(const PngPicture& picture);

}  // namespace gv
