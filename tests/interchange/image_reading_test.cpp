/*
 * Checks how image files are recognised, decoded and refused. ImageFileKindOf picks a kind from
 * the first bytes and the extension, DecodeImage turns bytes of that kind into RGBA texels or a
 * status, and ReadImageFile does this for a file on disk and reports failures as messages. The
 * inputs are made by EncodeImage from KnownImage, then compared, cut, or given a false size in the
 * header; other inputs are random bytes behind a signature.
 */
#include "interchange/image_reading.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "model/message_texts.h"
#include "support/image_files.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

using test::EncodeImage;
using test::KnownImage;

// A known signature wins over the extension, so JPEG bytes named png count as JPEG. Without one
// the extension decides, except that the start of the game's texture gives no kind even when named
// png. TGA has no signature at its start, so it is recognised by its extension alone.
TEST(ImageReading, TellsTheKindFromTheFirstBytes) {
    const struct {
        std::vector<uint8_t> start;
        std::string extension;
        std::optional<ImageFileKind> kind;
    } cases[] = {
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "jpg", ImageFileKind::PNG},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, "tga", ImageFileKind::TGA},  // a cut signature is none
        {{'n', 'o', 't'}, "png", ImageFileKind::PNG},  // a damaged .png is still reported as one
        {{'n', 'o', 't'}, "jpeg", ImageFileKind::JPEG},
        {{0xFF, 0xD8, 0xFF, 0xE0}, "png", ImageFileKind::JPEG},
        {{'B', 'M', 0x36, 0}, "pcx", ImageFileKind::BMP},
        {{'B', 'M', 'X', '0', 1}, "bmp", std::nullopt},  // the game's texture
        {{0, 0, 2, 0}, "tga", ImageFileKind::TGA},
        {{0, 0, 2, 0}, "pcx", std::nullopt},
        {{'B', 'M', 'X', '0', 1}, "png", std::nullopt},
        {{10, 5, 1, 8}, "pcx", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageFileKindOf(c.start, c.extension), c.kind) << testing::PrintToString(c.start);
}

TEST(ImageReading, DecodesEveryKindToItsPixels) {
    const TrueColourImage known = KnownImage();
    const struct {
        ImageFileKind kind;
        int channels;
        int tolerance;  // JPEG is lossy
    } cases[] = {
        {ImageFileKind::PNG, 3, 0}, {ImageFileKind::PNG, 4, 0}, {ImageFileKind::PNG, 1, 0},
        {ImageFileKind::BMP, 3, 0}, {ImageFileKind::TGA, 3, 0}, {ImageFileKind::TGA, 4, 0},
        {ImageFileKind::JPEG, 3, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " in " << c.channels << " channels");
        TrueColourImage image;
        ASSERT_EQ(DecodeImage(EncodeImage(known, c.kind, c.channels), c.kind, image), ImageDecodeStatus::OK);
        ASSERT_EQ(image.width, known.width);
        ASSERT_EQ(image.height, known.height);
        // The sizes must agree before the loop below, which indexes both images with the same i.
        ASSERT_EQ(image.rgba.size(), known.rgba.size());
        // There are four bytes per texel, so i - i % 4 is the texel's first channel: for byte 6 of
        // a grey image the wanted value is byte 4. Byte i % 4 == 3 is alpha and is compared with
        // the known alpha even for kinds stored without it.
        for (size_t i = 0; i < known.rgba.size(); ++i) {
            // A grey image gives its first channel in all three.
            const uint8_t wanted = c.channels == 1 && i % 4 != 3 ? known.rgba[i - i % 4] : known.rgba[i];
            EXPECT_NEAR(image.rgba[i], wanted, c.tolerance) << "byte " << i;
        }
    }
}

// Every cut of a PNG that loses pixel data is refused (the closing IEND
// chunk, 12 bytes, holds none); the other decoders may read a cut file as
// far as it goes, but never past its end and never in another size.
TEST(ImageReading, SurvivesEveryCut) {
    for (ImageFileKind kind : {ImageFileKind::PNG, ImageFileKind::JPEG, ImageFileKind::BMP, ImageFileKind::TGA}) {
        const std::vector<uint8_t> whole = EncodeImage(KnownImage(7, 5), kind);
        for (size_t length = 0; length < whole.size(); ++length) {
            TrueColourImage image;
            // The cut bytes get a vector of their own, so a decoder reading past the end leaves
            // the allocation, where a memory checker can notice it.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
            const ImageDecodeStatus status = DecodeImage(cut, kind, image);
            // A cut within the last 12 bytes of a PNG may be read or refused; both are accepted.
            if (kind == ImageFileKind::PNG && length < whole.size() - 12) {
                EXPECT_EQ(status, ImageDecodeStatus::INVALID) << length;
            }
            if (status == ImageDecodeStatus::OK) {
                EXPECT_EQ(image.rgba.size(), size_t{7 * 5 * 4}) << length;
            }
        }
    }
}

TEST(ImageReading, SurvivesRandomBytesAfterASignature) {
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 random(3);
    const std::vector<std::pair<ImageFileKind, std::vector<uint8_t>>> starts = {
        {ImageFileKind::PNG, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {ImageFileKind::JPEG, {0xFF, 0xD8, 0xFF}},
        {ImageFileKind::BMP, {'B', 'M'}},
        {ImageFileKind::TGA, {}}};
    for (const auto& [kind, start] : starts)
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = start;
            const int length = int(random() % 200);
            for (int i = 0; i < length; ++i) bytes.push_back(uint8_t(random()));
            TrueColourImage image;
            // The last argument is the largest number of texels allowed. Random headers can claim
            // huge sizes; 65536 texels keep a decoded image to 256 KiB.
            if (DecodeImage(bytes, kind, image, 1 << 16) == ImageDecodeStatus::OK) {
                // The sides are widened before multiplying, so the product is not computed in int.
                EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
            }
        }
}

// A 1 × 1 PNG whose header claims another size, with the header's check
// sum made right so that only the size is wrong.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = EncodeImage(KnownImage(1, 1), ImageFileKind::PNG);
    const auto put = [&](size_t at, uint32_t value) {
        // PNG numbers have their highest byte first, hence the shifts 24, 16, 8 and 0.
        for (int k = 0; k < 4; ++k) png[at + k] = uint8_t(value >> (24 - 8 * k));
    };
    put(16, width);
    put(20, height);
    // The check sum goes in last because it covers the two sizes just written: 17 bytes from
    // offset 12, the 4-byte chunk type and the 13 bytes of header data. With a stale sum a decoder
    // could refuse the file for that instead of for its size.
    put(29, uint32_t(crc32(0, &png[12], 17)));
    return png;
}

// A BMP header of 24 bits per pixel with the given size and no pixels.
std::vector<uint8_t> BmpClaiming(int32_t width, int32_t height) {
    std::vector<uint8_t> bmp = EncodeImage(KnownImage(1, 1), ImageFileKind::BMP);
    for (int k = 0; k < 4; ++k) {
        // BMP numbers have their lowest byte first, with the width at offset 18 and the height at
        // 22. The cast to unsigned comes before the shift so that a negative size is split into
        // its plain bytes.
        bmp[18 + k] = uint8_t(uint32_t(width) >> (8 * k));
        bmp[22 + k] = uint8_t(uint32_t(height) >> (8 * k));
    }
    return bmp;
}

// Two limits are tried separately. 40000 x 1 has few texels but too long a side, while 16385 x
// 16384 has sides under 32767 but 268451840 texels. 32767 x 2 passes both, so decoding starts and
// fails on the missing pixel data, which gives INVALID rather than TOO_LARGE.
TEST(ImageReading, RefusesImagesLargerThanATextureBeforeDecoding) {
    const struct {
        ImageFileKind kind;
        std::vector<uint8_t> bytes;
        ImageDecodeStatus status;
    } cases[] = {
        {ImageFileKind::PNG, PngClaiming(40000, 1), ImageDecodeStatus::TOO_LARGE},      // a side past 32767
        {ImageFileKind::PNG, PngClaiming(16385, 16384), ImageDecodeStatus::TOO_LARGE},  // too many texels
        {ImageFileKind::PNG, PngClaiming(32767, 2), ImageDecodeStatus::INVALID},        // fits, but is cut
        {ImageFileKind::BMP, BmpClaiming(40000, 1), ImageDecodeStatus::TOO_LARGE},
        {ImageFileKind::BMP, BmpClaiming(20000, 20000), ImageDecodeStatus::TOO_LARGE},
    };
    for (const auto& c : cases) {
        TrueColourImage image;
        EXPECT_EQ(DecodeImage(c.bytes, c.kind, image), c.status) << int(c.kind);
        // Every refusal, by size or by damage, must leave the output without texels.
        EXPECT_TRUE(image.rgba.empty());
    }
    TrueColourImage image;
    // 40 x 30 is 1200 texels, one more than the limit passed here, so the caller's limit is exact.
    EXPECT_EQ(DecodeImage(EncodeImage(KnownImage(40, 30), ImageFileKind::PNG), ImageFileKind::PNG, image, 1199),
              ImageDecodeStatus::TOO_LARGE);
}

TEST(ImageReading, ReadsAFileOrSaysWhyNot) {
    test::TempFolder folder;
    test::WriteBytes(folder / "good.png", EncodeImage(KnownImage(), ImageFileKind::PNG));
    test::WriteBytes(folder / "huge.png", PngClaiming(40000, 1));
    // The JPEG stops right after announcing a segment of 16 bytes, so its start is recognised but
    // nothing can be decoded.
    test::WriteBytes(folder / "cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16});
    const struct {
        std::string name;
        ImageFileKind kind;
        std::string message;  // empty when read
    } cases[] = {
        {"good.png", ImageFileKind::PNG, ""},
        {"huge.png", ImageFileKind::PNG, text::ImageTooLarge(40000, 1)},
        {"cut.jpg", ImageFileKind::JPEG, text::NOT_VALID_JPEG},
        {"missing.png", ImageFileKind::PNG, text::CANNOT_OPEN_FILE},
    };
    for (const auto& c : cases) {
        test::RecordingMessages messages;
        const auto image = ReadImageFile(folder / c.name, c.kind, messages);
        EXPECT_EQ(image.has_value(), c.message.empty()) << c.name;
        // A failure must show exactly one message and a success none. missing.png is deliberately
        // not written above.
        EXPECT_EQ(messages.shown, c.message.empty() ? std::vector<std::string>{} : std::vector{c.message}) << c.name;
    }
}

}  // namespace
}  // namespace gv
