/*
 * Tests the BMX encoder and decoder, first against an exact file layout and then against each
 * other. The layout test rebuilds the scrambling with its own ScrambleStream. The refusal tests
 * damage an encoded pattern image by its header or its length, and the last test feeds random
 * bytes with a fixed seed, so a failure can be repeated.
 */
#include "texture/bmx_format.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/scrambler.h"
#include "texture/texture_test_support.h"

namespace gv {
namespace {

// Writes the low byte first; the four bytes from `offset` must already exist.
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(BmxFormat, ScramblesPixelsFirstThenThePalette) {
    const LoadedImage image = test::PatternImage(3, 2, 9);
    const std::vector<uint8_t> file = EncodeBmx(image);
    // A header of 16, a palette of 768 and 3 * 2 pixels make 790 bytes, so the pixels start at 16
    // + 768 = 784.
    ASSERT_EQ(file.size(), 16u + 768 + 6);
    const std::vector<uint8_t> header = {'B', 'M', 'X', '0', 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
    ScrambleStream stream;
    // One stream serves both loops, so their order matters: the pixels use its first six bytes
    // although they stand behind the palette in the file.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(file[784 + i], image.pixels[i] ^ stream.NextByte()) << i;
    for (size_t i = 0; i < 768; ++i) EXPECT_EQ(file[16 + i], image.palette[i] ^ stream.NextByte()) << i;
}

TEST(BmxFormat, RoundTripIsPixelAndPaletteExact) {
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {255, 3}, {256, 256}, {640, 480}};
    for (const auto& [width, height] : sizes) {
        const LoadedImage image = test::PatternImage(width, height, static_cast<uint32_t>(width + height));
        LoadedImage read;
        ASSERT_EQ(DecodeBmx(EncodeBmx(image), read), ImageReadStatus::OK) << width << "x" << height;
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_EQ(read.pixels, image.pixels) << width << "x" << height;
        EXPECT_EQ(read.palette, image.palette);
    }
}

TEST(BmxFormat, RefusesOtherFormatsAndSizesOutsideTheLimits) {
    struct Case {
        const char* name;
        uint8_t format;
        uint32_t width, height;
        ImageReadStatus status;
    };
    // As a signed number 0xFFFFFFFE is -2. 40000 x 1 has few texels, so that case needs a limit on
    // the side itself.
    const Case cases[] = {
        {"format 2", 2, 2, 2, ImageReadStatus::UNSUPPORTED},
        {"width 0", 1, 0, 2, ImageReadStatus::BAD_SIZE},
        {"negative height", 1, 2, 0xFFFFFFFE, ImageReadStatus::BAD_SIZE},
        {"too many texels", 1, 16384, 16385, ImageReadStatus::BAD_SIZE},
        {"too wide", 1, 40000, 1, ImageReadStatus::BAD_SIZE},
        {"more pixels than the file holds", 1, 3, 2, ImageReadStatus::TRUNCATED},
    };
    for (const Case& c : cases) {
        // The file holds four pixels, so a header changed to 3 x 2 asks for six and must give
        // TRUNCATED.
        std::vector<uint8_t> file = EncodeBmx(test::PatternImage(2, 2, 4));
        file[4] = c.format;
        Put32(file, 8, c.width);
        Put32(file, 12, c.height);
        LoadedImage read;
        EXPECT_EQ(DecodeBmx(file, read), c.status) << c.name;
        // A refusal must also leave the image without pixels.
        EXPECT_TRUE(read.pixels.empty()) << c.name;
    }
}

TEST(BmxFormat, EveryTruncationIsRefused) {
    const std::vector<uint8_t> file = EncodeBmx(test::PatternImage(5, 3, 8));
    // Stops short of the full length, which would decode. Cuts inside the header, even an empty
    // file, must give the same status as cuts in the pixels.
    for (size_t length = 0; length < file.size(); ++length) {
        LoadedImage read;
        EXPECT_EQ(DecodeBmx(std::span(file).first(length), read), ImageReadStatus::TRUNCATED) << length;
    }
}

TEST(BmxFormat, RandomDataNeverReadsOutside) {
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> file(random() % 1200);
        for (uint8_t& byte : file) byte = static_cast<uint8_t>(random());
        // Three rounds in four get format 1 and sides of 0 to 29, to get past the format and size
        // checks; the others stay wholly random.
        if (file.size() >= 16 && round % 4 != 0) {
            file[4] = 1;
            Put32(file, 8, random() % 30);
            Put32(file, 12, random() % 30);
        }
        LoadedImage read;
        // Both outcomes are accepted, but a success must come with exactly width * height pixels.
        if (DecodeBmx(file, read) == ImageReadStatus::OK) {
            EXPECT_EQ(read.pixels.size(), static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        }
    }
}

}  // namespace
}  // namespace gv
