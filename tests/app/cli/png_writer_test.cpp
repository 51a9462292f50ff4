/*
 * Writes small pictures with WriteTargetPng and checks them by decoding the file again with
 * libpng, so the writer is not judged by its own code. The second test covers refusals and what
 * they leave on disk.
 */
#include "app/cli/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace gv {
namespace {

// The pixels of a PNG file as 0x00RRGGBB, read by the library itself.
std::vector<uint32_t> ReadBack(const std::string& path, int& width, int& height) {
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Reading the header fills in the file's own format, so the wanted one is set after it and
    // before PNG_IMAGE_SIZE, which depends on it. RGB gives three bytes a pixel: 11 22 33 becomes
    // 0x112233.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    width = int(image.width);
    height = int(image.height);
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        pixels.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return pixels;
}

TEST(PngWriter, WritesEveryPixelInItsColours) {
    test::TempFolder dir;
    const RenderTarget target{3, 2, {0x112233, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000}};
    ASSERT_TRUE(WriteTargetPng(dir / "t.png", target));
    int width = 0, height = 0;
    EXPECT_EQ(ReadBack(dir / "t.png", width, height), target.pixels);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST(PngWriter, RefusesWhatItCannotWrite) {
    test::TempFolder dir;
    // A picture of 3 by 2 needs six pixels, and this one has five.
    EXPECT_FALSE(WriteTargetPng(dir / "short.png", RenderTarget{3, 2, {0, 0, 0, 0, 0}}));
    EXPECT_FALSE(WriteTargetPng(dir / "empty.png", RenderTarget{0, 2, {}}));
    EXPECT_FALSE(WriteTargetPng(dir / "missing/t.png", RenderTarget{1, 1, {0}}));
    // A refused picture must not leave an empty or partial file behind either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

}  // namespace
}  // namespace gv
