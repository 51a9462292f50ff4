/*
 * Tests the writing of paletted PNG files. The encoded bytes are decoded again with libpng and
 * compared with the texture; the file tests then need only compare what is on disk with those
 * encoded bytes. Textures and loaded images must give the same file, and a failed write must be
 * reported.
 */
#include "interchange/png_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/file_io.h"
#include "interchange/png_check.h"
#include "model/message_texts.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

// A 3 x 2 texture with a palette of 256 distinct colours.
TextureImage SmallTexture() {
    TextureImage texture;
    texture.width = 3;
    texture.height = 2;
    // Two rows of three, using the first and last palette entries and one index twice.
    texture.texels = {0, 1, 200, 255, 1, 7};
    for (int i = 0; i < 256; ++i) {
        texture.palette[3 * i] = uint8_t(i);
        texture.palette[3 * i + 1] = uint8_t(255 - i);
        // Wraps past 255, so entry 200 is 200, 55, 120; red alone keeps the entries distinct.
        texture.palette[3 * i + 2] = uint8_t(i * 7);
    }
    return texture;
}

TEST(PalettedPng, HoldsThePaletteAndEveryRowOfIndices) {
    const TextureImage texture = SmallTexture();
    const auto png = test::DecodePng(EncodePalettedPng(texture));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->bitDepth, 8);
    EXPECT_EQ(png->colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png->width, 3u);
    EXPECT_EQ(png->height, 2u);
    // All 768 bytes are expected, though the texels use just five entries.
    EXPECT_EQ(png->palette, std::vector<uint8_t>(texture.palette.begin(), texture.palette.end()));
    std::vector<uint8_t> expected;
    for (uint8_t index : texture.texels)
        for (int c = 0; c < 3; ++c) expected.push_back(texture.palette[3 * index + c]);
    EXPECT_EQ(png->rgb, expected);
}

TEST(PalettedPng, WritesTheFileOrSaysItCannot) {
    test::TempFolder dir;
    test::RecordingMessages messages;
    const TextureImage texture = SmallTexture();
    ASSERT_TRUE(WritePalettedPng(dir / "paint.png", texture, messages));
    EXPECT_TRUE(messages.Silent());
    EXPECT_EQ(ReadWholeFile(dir / "paint.png", 1 << 20).bytes, EncodePalettedPng(texture));

    LoadedImage image{3, 2, 1, texture.palette, texture.texels};
    ASSERT_TRUE(WritePalettedPng(dir / "image.png", image, messages));
    EXPECT_EQ(ReadWholeFile(dir / "image.png", 1 << 20).bytes, EncodePalettedPng(texture));

    EXPECT_FALSE(WritePalettedPng(dir / "missing/paint.png", texture, messages));
    // Leaves five indices for 3 x 2 pixels, which must be refused before a file appears.
    image.pixels.pop_back();
    EXPECT_FALSE(WritePalettedPng(dir / "short.png", image, messages));
    // The messages were not cleared since the start, so this also shows that writing the good
    // image gave none.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{text::CANNOT_WRITE_FILE, text::CANNOT_WRITE_FILE}));
    EXPECT_FALSE(std::filesystem::exists(dir / "short.png"));
}

}  // namespace
}  // namespace gv
