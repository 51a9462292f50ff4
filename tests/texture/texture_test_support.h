/*
 * Gives the texture tests a private scratch directory, whole-file byte reading and writing, and
 * reproducible indexed images. A test creates a TempDir, builds paths with File and hands them to
 * WriteBytes and ReadBytes. The files live exactly as long as the TempDir object.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "texture/loaded_image.h"

namespace gv::test {

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    // Must be called while a test runs, since current_test_info() is null otherwise. The process
    // id keeps parallel runs apart, but a second TempDir in the same test gets the same path and
    // wipes the first.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("gv_texture_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An image with runs of every length (also past 63), values with both top
// bits set, and a random palette.
inline LoadedImage PatternImage(int32_t width, int32_t height, uint32_t seed) {
    std::mt19937 random(seed);
    LoadedImage image;
    image.width = width;
    image.height = height;
    for (uint8_t& entry : image.palette) entry = static_cast<uint8_t>(random());
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    size_t i = 0;
    while (i < image.pixels.size()) {
        // Runs are 1 to 80 pixels long, and the last one is cut at the end of the buffer. The same
        // seed and size give the same image.
        const size_t run = 1 + random() % 80;
        const auto value = static_cast<uint8_t>(random());
        for (size_t k = 0; k < run && i < image.pixels.size(); ++k) image.pixels[i++] = value;
    }
    return image;
}

}  // namespace gv::test
