/*
 * Checks that ConvertTexture rewrites a texture file in place in the other format. Input files are
 * built with the encoders, written to a temporary directory, converted, and read back byte for
 * byte. The recorder collects the messages shown, so success must be silent and each failure must
 * name its cause.
 */
#include "texture/texture_conversion.h"

#include <gtest/gtest.h>

#include "model/message_texts.h"
#include "support/recording_messages.h"
#include "texture/bmx_format.h"
#include "texture/pcx_format.h"
#include "texture/texture_test_support.h"

namespace gv {
namespace {

TEST(TextureConversion, PcxToBmxAndBackKeepsPixelsAndPalette) {
    test::TempDir dir;
    const std::string path = dir.File("Truck Paint.PCX");
    const LoadedImage image = test::PatternImage(33, 17, 21);
    const std::vector<uint8_t> pcx = EncodePcx(image);
    test::WriteBytes(path, pcx);
    test::RecordingMessages messages;
    ASSERT_TRUE(ConvertTexture(path, TextureKind::BMX, messages));
    EXPECT_EQ(test::ReadBytes(path), EncodeBmx(image));
    ASSERT_TRUE(ConvertTexture(path, TextureKind::PCX, messages));
    EXPECT_EQ(test::ReadBytes(path), pcx);
    EXPECT_TRUE(messages.Silent());
}

TEST(TextureConversion, FailureLeavesTheFileUntouched) {
    test::TempDir dir;
    std::vector<uint8_t> bad = EncodeBmx(test::PatternImage(4, 4, 2));
    bad.resize(bad.size() - 3);
    test::WriteBytes(dir.File("bad.bmx"), bad);
    test::RecordingMessages messages;
    EXPECT_FALSE(ConvertTexture(dir.File("bad.bmx"), TextureKind::PCX, messages));
    EXPECT_EQ(test::ReadBytes(dir.File("bad.bmx")), bad);
    EXPECT_FALSE(ConvertTexture(dir.File("none.pcx"), TextureKind::BMX, messages));
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.pcx")));
    // One recorder serves both calls, so the texts stand in call order: the cut file first, then
    // the missing one.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{text::NOT_VALID_BMX, text::CANNOT_OPEN_FILE}));
}

}  // namespace
}  // namespace gv
