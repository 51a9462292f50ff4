#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gv::test {

// An RGB picture, pixels 0x00RRGGBB, rows top-down.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// Writes an 8-bit RGB PNG with uncompressed (stored) deflate blocks.
bool WritePng(const std::string& path, const Image& image);

// Reads the PNGs WritePng makes (8-bit RGB, stored blocks, no row filters);
// nothing for any other file.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace gv::test
