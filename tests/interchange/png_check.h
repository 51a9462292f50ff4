#pragma once
#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace gv::test {

// A PNG as libpng reads it: its header fields, its palette chunk and its
// pixels as R, G, B bytes.
struct DecodedPng {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<uint8_t> palette;  // 3 bytes an entry
    std::vector<uint8_t> rgb;
};

inline std::optional<DecodedPng> DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() < 33 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    DecodedPng out;
    auto word = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    out.bitDepth = bytes[24];
    out.colourType = bytes[25];
    // The chunks after the signature: length, type, data, CRC.
    for (size_t at = 8; at + 8 <= bytes.size(); at += 12 + word(at))
        if (std::memcmp(&bytes[at + 4], "PLTE", 4) == 0 && at + 8 + word(at) <= bytes.size())
            out.palette.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + word(at));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return std::nullopt;
    out.width = image.width;
    out.height = image.height;
    return out;
}

}  // namespace gv::test
