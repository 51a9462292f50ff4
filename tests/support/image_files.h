/*
 * Makes a small picture in memory, turns it into PNG, BMP, TGA or JPEG bytes through
 * stb_image_write, and saves bytes to disk. The three steps are separate calls, so a test can
 * change or cut the encoded bytes before WriteBytes stores them. Nothing is shared between calls.
 */
#pragma once
#include <stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "interchange/image_reading.h"
#include "interchange/true_colour_image.h"

namespace gv::test {

// A small true-colour image of known pixels: colour (x·40, y·60, 200 − x·20).
inline TrueColourImage KnownImage(int width = 5, int height = 3) {
    // Colours do not wrap up to x = 6 and y = 4. Beyond that the casts keep the low eight bits: x
    // = 7 gives red 280 - 256 = 24.
    TrueColourImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t(200 - x * 20), 255});
    return image;
}

// The image encoded by stb_image_write in `channels` of its channels (1 grey,
// 3 RGB, 4 RGBA).
inline std::vector<uint8_t> EncodeImage(const TrueColourImage& image, ImageFileKind kind, int channels = 3) {
    std::vector<uint8_t> pixels;
    // Copies the first `channels` bytes of a four-byte pixel: 3 drops alpha, 1 takes red as the
    // grey, so (40, 60, 180) becomes 40.
    for (size_t i = 0; i < image.rgba.size(); i += 4) pixels.insert(pixels.end(), &image.rgba[i], &image.rgba[i] + channels);
    std::vector<uint8_t> bytes;
    // The writer may deliver a file in several pieces, so the callback appends. It captures
    // nothing, as it must convert to a plain function pointer; the vector comes through `to`.
    const auto append = [](void* to, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(to);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    const int w = image.width, h = image.height;
    switch (kind) {
        case ImageFileKind::PNG: stbi_write_png_to_func(append, &bytes, w, h, channels, pixels.data(), w * channels); break;
        case ImageFileKind::BMP: stbi_write_bmp_to_func(append, &bytes, w, h, channels, pixels.data()); break;
        case ImageFileKind::TGA: stbi_write_tga_to_func(append, &bytes, w, h, channels, pixels.data()); break;
        case ImageFileKind::JPEG: stbi_write_jpg_to_func(append, &bytes, w, h, channels, pixels.data(), 100); break;
    }
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace gv::test
