/*
 * Tests the PCX encoder and decoder through bytes built by hand, round trips and damaged files.
 * Header and AppendPaletteBlock supply the fixed parts of a file, and ForeignPcx is a second
 * encoder whose layout differs from EncodePcx. Two rules run through the tests: rows are decoded
 * one by one from byte 128, and the palette is looked for in the last 769 bytes. The order of the
 * checks shows in the expected status, which tells unsupported files, bad sizes and missing data
 * apart.
 */
#include "texture/pcx_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "texture/texture_test_support.h"

namespace gv {
namespace {

// The width is taken before the row is moved away, since the vector's size cannot be relied on
// afterwards. The palette keeps its default.
LoadedImage RowImage(std::vector<uint8_t> row) {
    LoadedImage image;
    image.width = static_cast<int32_t>(row.size());
    image.height = 1;
    image.pixels = std::move(row);
    return image;
}

// Sets a little-endian 16-bit header field.
void Put16(std::vector<uint8_t>& bytes, size_t offset, int value) {
    // The casts keep 16 bits, low byte first: 40000 is stored as 0x40, 0x9C.
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The left and top fields at 4 and 6 stay 0, so the right and bottom fields are the size minus
// one: a width of 3 is stored as 2. Byte 65 holds the planes, 66 the bytes per line and 68 the
// palette kind. Tests overwrite single fields afterwards.
std::vector<uint8_t> Header(int width, int height, int bytesPerLine) {
    std::vector<uint8_t> header(128, 0);
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    Put16(header, 8, width - 1);
    Put16(header, 10, height - 1);
    header[65] = 1;
    Put16(header, 66, bytesPerLine);
    Put16(header, 68, 1);
    return header;
}

// The marker and an all-zero palette, as the last 769 bytes of a file.
void AppendPaletteBlock(std::vector<uint8_t>& file) {
    file.push_back(12);
    file.resize(file.size() + 768, 0);
}

TEST(PcxFormat, EncodesRowsAsRunsThatStopAtSixtyThree) {
    struct Case {
        std::vector<uint8_t> row;
        std::vector<uint8_t> encoded;
    };
    // A byte with its two top bits set is a run count in the low six bits, so three 7s become
    // 0xC3, 7. The value 200 is 0xC8 and would itself look like a count, so it needs a run of one,
    // while 9 stands bare. Seventy 3s split into 63 (0xFF) and 7 (0xC7).
    const Case cases[] = {
        {{7, 7, 7, 200, 9}, {0xC3, 7, 0xC1, 200, 9}},
        {std::vector<uint8_t>(70, 3), {0xFF, 3, 0xC7, 3}},
        {{0xC5}, {0xC1, 0xC5}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = EncodePcx(RowImage(c.row));
        ASSERT_EQ(file.size(), 128 + c.encoded.size() + 769);
        EXPECT_TRUE(std::equal(c.encoded.begin(), c.encoded.end(), file.begin() + 128));
        // The palette marker must follow the rows directly, with no padding between them.
        EXPECT_EQ(file[128 + c.encoded.size()], 12);
    }
}

TEST(PcxFormat, WritesTheHeaderAndPaletteBlock) {
    LoadedImage image = test::PatternImage(3, 2, 1);
    const std::vector<uint8_t> file = EncodePcx(image);
    std::vector<uint8_t> expected = Header(3, 2, 3);
    // EncodePcx fills the two resolution fields, which Header leaves at 0.
    Put16(expected, 12, 256);
    Put16(expected, 14, 256);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin()));
    EXPECT_EQ(file[file.size() - 769], 12);
    EXPECT_TRUE(std::equal(image.palette.begin(), image.palette.end(), file.end() - 768));
}

TEST(PcxFormat, RoundTripIsPixelAndPaletteExact) {
    // Covers a single pixel, odd widths and rows much longer than one run of 63.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {255, 3}, {256, 256}, {640, 480}};
    for (const auto& [width, height] : sizes) {
        const LoadedImage image = test::PatternImage(width, height, static_cast<uint32_t>(width * 7 + height));
        LoadedImage read;
        ASSERT_EQ(DecodePcx(EncodePcx(image), read), ImageReadStatus::OK) << width << "x" << height;
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_EQ(read.pixels, image.pixels) << width << "x" << height;
        EXPECT_EQ(read.palette, image.palette);
    }
}

// Encodes as other programs do: the origin away from 0 and rows padded with 0
// to an even byte count, a run carrying on into the padding where it can.
std::vector<uint8_t> ForeignPcx(int width, const std::vector<uint8_t>& pixels, const std::array<uint8_t, 768>& palette) {
    // The pixel count must be a multiple of the width; the division drops a partial row.
    const int height = static_cast<int>(pixels.size()) / width;
    // Rounds up to an even number: 5 becomes 6 and 4 stays 4.
    const int bytesPerLine = (width + 1) & ~1;
    std::vector<uint8_t> file = Header(width, height, bytesPerLine);
    // With the left edge at 20, a width of 5 puts the right edge at 24. A decoder that took the
    // right edge plus one as the width would get 25.
    Put16(file, 4, 20);
    Put16(file, 6, 30);
    Put16(file, 8, 20 + width - 1);
    Put16(file, 10, 30 + height - 1);
    Put16(file, 12, 300);
    Put16(file, 14, 300);
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
        row.resize(bytesPerLine, 0);
        // Runs are sought in the padded row, so the row 7, 7, 0, 0, 0 with its padding byte
        // becomes 0xC2, 7, 0xC4, 0. The last run is one longer than the zeros in the picture.
        for (size_t x = 0; x < row.size();) {
            size_t run = 1;
            while (x + run < row.size() && run < 63 && row[x + run] == row[x]) ++run;
            // A lone value from 0xC0 up also needs a count, or it would be read as one.
            if (run > 1 || row[x] >= 0xC0) file.push_back(static_cast<uint8_t>(0xC0 | run));
            file.push_back(row[x]);
            x += run;
        }
    }
    file.push_back(12);
    file.insert(file.end(), palette.begin(), palette.end());
    return file;
}

TEST(PcxFormat, ReadsPaddedRowsOfAnotherProgram) {
    // The third row has values above 0xC0 both as a pair and alone, so it becomes 0xC2, 0xC8,
    // 0xC2, 0, 0xC1, 0xFE and a bare padding 0.
    const std::vector<uint8_t> picture = {
        1, 2, 3, 4, 5,           //
        9, 9, 9, 9, 9,           //
        0xC8, 0xC8, 0, 0, 0xFE,  //
        7, 7, 0, 0, 0,           // a run that covers the padding
    };
    const LoadedImage palette = test::PatternImage(1, 1, 5);
    LoadedImage read;
    ASSERT_EQ(DecodePcx(ForeignPcx(5, picture, palette.palette), read), ImageReadStatus::OK);
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.height, 4);
    EXPECT_EQ(read.pixels, picture);
    EXPECT_EQ(read.palette, palette.palette);
}

TEST(PcxFormat, RunsNeverCarryIntoTheNextRow) {
    std::vector<uint8_t> file = Header(2, 2, 2);
    // The run of three is longer than the row of two. Its third 5 must be dropped; carried over,
    // it would give 5, 5, 5, 6.
    file.insert(file.end(), {0xC3, 5, 0xC2, 6});
    AppendPaletteBlock(file);
    LoadedImage read;
    ASSERT_EQ(DecodePcx(file, read), ImageReadStatus::OK);
    EXPECT_EQ(read.pixels, (std::vector<uint8_t>{5, 5, 6, 6}));
}

TEST(PcxFormat, PaletteFromBlockGreyRampOrBlack) {
    std::array<uint8_t, 768> block{};
    // These values match neither the grey ramp nor black, so the comparison tells which of the
    // three palettes was used.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
    std::array<uint8_t, 768> grey{};
    for (int i = 0; i < 256; ++i) std::fill_n(grey.begin() + 3 * i, 3, static_cast<uint8_t>(i));
    const std::array<uint8_t, 768> black{};
    struct Case {
        const char* name;
        uint8_t marker;
        int paletteKind;
        uint8_t planes;
        bool shortFile;  // no room for a palette block after the header
        ImageReadStatus status;
        const std::array<uint8_t, 768>& palette;
        int imagePaletteKind;
    };
    // Only a grey image, or one of several planes, may do without the block.
    const Case cases[] = {
        {"marker", 12, 1, 1, false, ImageReadStatus::OK, block, 1},
        {"marker, grey kind", 12, 2, 1, false, ImageReadStatus::OK, block, 1},
        {"no marker", 11, 1, 1, false, ImageReadStatus::TRUNCATED, black, 1},
        {"no marker, grey kind", 11, 2, 1, false, ImageReadStatus::OK, grey, 0},
        {"three planes", 12, 1, 3, false, ImageReadStatus::OK, black, 1},
        {"three planes, no marker", 11, 1, 3, false, ImageReadStatus::OK, black, 1},
        {"short file, grey kind", 12, 2, 1, true, ImageReadStatus::OK, grey, 0},
        {"short file", 12, 1, 1, true, ImageReadStatus::TRUNCATED, black, 1},
        {"short file, palette kind 0", 12, 0, 1, true, ImageReadStatus::TRUNCATED, black, 1},
    };
    for (const Case& c : cases) {
        // The image is one pixel of value 4, a bare byte, so the rows take up a single byte and
        // the cases differ just in header fields and in what follows.
        std::vector<uint8_t> file = Header(1, 1, 1);
        Put16(file, 68, c.paletteKind);
        file[65] = c.planes;
        file.push_back(4);
        // A short file is 129 bytes long, less than the 128 + 769 that a header and a palette
        // block need.
        if (!c.shortFile) {
            file.push_back(c.marker);
            file.insert(file.end(), block.begin(), block.end());
        }
        LoadedImage read;
        ASSERT_EQ(DecodePcx(file, read), c.status) << c.name;
        // After a refusal there is no image to compare, so the palette given in such a case is not
        // used.
        if (c.status != ImageReadStatus::OK) continue;
        EXPECT_EQ(read.palette, c.palette) << c.name;
        // When the grey ramp takes the place of a missing block, the image reports kind 0 although
        // the header says 2.
        EXPECT_EQ(read.paletteKind, c.imagePaletteKind) << c.name;
        EXPECT_EQ(read.pixels, std::vector<uint8_t>{4}) << c.name;
    }
}

TEST(PcxFormat, RefusesOtherDepthsAndSizesOutsideTheLimits) {
    struct Case {
        const char* name;
        int bitsPerPixel, xMin, xMax, yMax;
        ImageReadStatus status;
    };
    // The width is xMax - xMin + 1, so 5 to 4 gives 0 and 9 to 0 gives -8. 0 to 16384 gives 16385
    // columns, which with 16384 rows is one column more than the 16384 x 16384 that a later test
    // gets past the size check.
    const Case cases[] = {
        {"4 bits per pixel", 4, 0, 9, 9, ImageReadStatus::UNSUPPORTED},
        {"width 0", 8, 5, 4, 9, ImageReadStatus::BAD_SIZE},
        {"negative width", 8, 9, 0, 9, ImageReadStatus::BAD_SIZE},
        {"too many texels", 8, 0, 16384, 16383, ImageReadStatus::BAD_SIZE},
        {"too wide", 8, 0, 40000, 0, ImageReadStatus::BAD_SIZE},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = Header(1, 1, 1);
        file[3] = static_cast<uint8_t>(c.bitsPerPixel);
        Put16(file, 4, c.xMin);
        Put16(file, 8, c.xMax);
        Put16(file, 10, c.yMax);
        // The image starts with pixels in it, because an empty one could not show that a refusal
        // leaves them untouched.
        LoadedImage read = test::PatternImage(2, 2, 3);
        const LoadedImage before = read;
        EXPECT_EQ(DecodePcx(file, read), c.status) << c.name;
        EXPECT_EQ(read.pixels, before.pixels) << c.name;
    }
}

TEST(PcxFormat, EveryCutFileIsRefused) {
    const LoadedImage image = test::PatternImage(7, 5, 11);
    std::vector<uint8_t> file = EncodePcx(image);
    for (size_t length = 0; length < file.size(); ++length) {
        LoadedImage read;
        EXPECT_EQ(DecodePcx(std::span(file).first(length), read), ImageReadStatus::TRUNCATED) << length;
    }
    // A grey image may end right after its rows.
    Put16(file, 68, 2);
    // The last 769 bytes are the palette block, so this is the length at which the rows are
    // complete and nothing follows.
    const size_t rowsEnd = file.size() - 769;
    for (size_t length = 0; length < file.size(); ++length) {
        LoadedImage read;
        const ImageReadStatus status = DecodePcx(std::span(file).first(length), read);
        // One length alone succeeds. A shorter file lacks pixels, and a longer one ends in part of
        // a palette block, which is refused even for a grey image.
        EXPECT_EQ(status, length == rowsEnd ? ImageReadStatus::OK : ImageReadStatus::TRUNCATED) << length;
    }
}

// The block is the file's last 769 bytes: anything after it means that what
// stands there is no palette; anything between the rows and it is passed over.
TEST(PcxFormat, PaletteBlockIsTheLastBytesOfTheFile) {
    const LoadedImage image = test::PatternImage(7, 5, 11);
    const std::vector<uint8_t> file = EncodePcx(image);
    const auto rowsEnd = file.end() - 769;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ImageReadStatus status;
    };
    // Puts three bytes between rows and block. A decoder that looked for the marker right after
    // the rows would stop at the 12 among them and read a shifted palette.
    std::vector<uint8_t> between(file.begin(), rowsEnd);
    between.insert(between.end(), {12, 0, 0});  // even a marker there is no palette
    between.insert(between.end(), rowsEnd, file.end());
    std::vector<uint8_t> after = file;
    // Two more bytes move the last 769 along, so they begin with the second palette byte instead
    // of the marker.
    after.insert(after.end(), {0, 0});
    const Case cases[] = {
        {"whole", file, ImageReadStatus::OK},
        {"padding between rows and block", between, ImageReadStatus::OK},
        {"padding after the block", after, ImageReadStatus::TRUNCATED},
    };
    for (const Case& c : cases) {
        LoadedImage read;
        EXPECT_EQ(DecodePcx(c.bytes, read), c.status) << c.name;
        if (c.status != ImageReadStatus::OK) continue;
        EXPECT_EQ(read.pixels, image.pixels) << c.name;
        EXPECT_EQ(read.palette, image.palette) << c.name;
    }
}

// A row of 64 needs at least three bytes, a full run and a lone pixel, so two rows need six and
// five are too few. 126 pixels fit in two runs, four bytes, and 127 need a fifth. The first case
// claims 268,435,456 pixels with no data at all.
TEST(PcxFormat, HeaderClaimingMoreThanItsDataHoldIsRefusedBeforeDecoding) {
    struct Case {
        int width, height;
        std::vector<uint8_t> data;
        ImageReadStatus status;
    };
    // The fewest bytes a row takes: two per run of 63, one for a lone pixel.
    const Case cases[] = {
        {16384, 16384, {}, ImageReadStatus::TRUNCATED},
        {64, 2, {0xFF, 9, 5, 0xFF, 9, 5}, ImageReadStatus::OK},
        {64, 2, {0xFF, 9, 5, 0xFF, 9}, ImageReadStatus::TRUNCATED},
        {126, 1, {0xFF, 9, 0xFF, 9}, ImageReadStatus::OK},
        {127, 1, {0xFF, 9, 0xFF, 9, 5}, ImageReadStatus::OK},
        {127, 1, {0xFF, 9, 0xFF, 9}, ImageReadStatus::TRUNCATED},
    };
    for (const Case& c : cases) {
        // Bytes per line equal the width, so no padding adds to the bytes a row needs.
        std::vector<uint8_t> file = Header(c.width, c.height, c.width);
        file.insert(file.end(), c.data.begin(), c.data.end());
        // The block is there in each case, so TRUNCATED must come from the rows. Its marker 12
        // would pass for a bare pixel, so data one byte short is noticed just if decoding stops
        // where the block begins.
        AppendPaletteBlock(file);
        LoadedImage read;
        EXPECT_EQ(DecodePcx(file, read), c.status) << c.width << "x" << c.height << " in " << c.data.size();
    }
}

TEST(PcxFormat, RandomDataNeverReadsOutside) {
    // The fixed seed repeats the same files on each run.
    std::mt19937 random(42);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> file(random() % 1200);
        for (uint8_t& byte : file) byte = static_cast<uint8_t>(random());
        // Mostly plausible headers, so that the decoder itself is exercised.
        if (file.size() >= 128 && round % 4 != 0) {
            file[3] = 8;
            // Left and top are 0 to 3, right and bottom 0 to 39, so sides run from -2 to 40 and
            // some headers still have a bad size. The planes and the bytes per line stay random.
            for (size_t offset : {4, 6}) Put16(file, offset, random() % 4);
            for (size_t offset : {8, 10}) Put16(file, offset, random() % 40);
            // The marker is set where a block has room, so that some files get as far as a
            // palette.
            if (file.size() >= 128 + 769) file[file.size() - 769] = 12;
        }
        LoadedImage read;
        // A refusal is accepted too; a success must give exactly width * height pixels.
        if (DecodePcx(file, read) == ImageReadStatus::OK) {
            EXPECT_EQ(read.pixels.size(), static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        }
    }
}

}  // namespace
}  // namespace gv
