/*
 * Runs the --thumbnail command with a writer that keeps the picture in memory and checks single
 * pixels, shares of the background and exit statuses. The tests cover an object, textures of two
 * shapes and a vehicle, then unreadable files, bad sizes, the largest size and a failed write.
 * Status 1 stands for a file that cannot be read or written, 2 for wrong arguments.
 */
#include "app/cli/thumbnail_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/recording_messages.h"
#include "support/temp_folder.h"
#include "texture/texture_document.h"

namespace gv {
namespace {

constexpr uint32_t GREY = 0x808080;

// The picture and err outlive a run: after a failed one the picture is still the earlier one, so
// the tests assert the status before they look at pixels.
class Thumbnail : public ::testing::Test {
protected:
    // Runs --thumbnail with a writer that keeps the picture.
    int Run(const std::string& file, const std::string& size) {
        // The size is passed as text so that malformed ones can be tried too.
        const std::vector<std::string> args = {file, dir / "out.png", size};
        return RunThumbnail(args, err, [this](const std::string&, const RenderTarget& target) {
            picture = target;
            return true;
        });
    }
    // The share of the picture that is not the background.
    double Drawn() const {
        const auto n = std::count_if(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) { return p != GREY; });
        return double(n) / double(picture.pixels.size());
    }

    test::TempFolder dir;
    std::ostringstream err;
    RenderTarget picture;
};

TEST_F(Thumbnail, ObjectIsDrawnTexturedAndFramed) {
    ASSERT_EQ(Run(test::SamplePath("truck.obx"), "62"), 0) << err.str();
    EXPECT_EQ(picture.width, 62);  // not a multiple of 4, yet square
    EXPECT_EQ(picture.height, 62);
    EXPECT_GT(Drawn(), 0.3);
    // The truck's texture is found beside it: its red paint shows.
    EXPECT_TRUE(std::any_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) {
        // Strong red with little green, so neither the grey background nor white passes.
        return (p >> 16 & 0xFF) > 0xA0 && (p >> 8 & 0xFF) < 0x60;
    }));
    // Framed: something reaches near the edges, nothing is cut at them.
    int left = picture.width, right = -1;
    // Finds the first and last column with anything drawn; the starting values lie outside the
    // picture.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[size_t(y * picture.width + x)] != GREY) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Columns 0 and 61 must stay background, while the drawing has to span more than 62 * 3 / 4 =
    // 46 columns.
    EXPECT_GT(left, 0);
    EXPECT_LT(right, picture.width - 1);
    EXPECT_GT(right - left, picture.width * 3 / 4);
}

TEST_F(Thumbnail, TextureKeepsItsShapeAndVehicleShowsItsAtoms) {
    auto texture = std::make_unique<TextureImage>();
    TextureView view;
    test::RecordingMessages messages;
    // Scaled to 40 wide, 64 by 32 becomes 40 by 20, leaving 10 grey rows above and below. Rows 5,
    // 20 and 35 at column 20 therefore hit band, texture and band.
    NewTexture(*texture, view, 64, 32);  // black, half as tall as wide
    ASSERT_TRUE(SaveTexture(TextureKind::PCX, dir / "wide.pcx", *texture, messages));
    ASSERT_EQ(Run(dir / "wide.pcx", "40"), 0) << err.str();
    EXPECT_EQ(picture.pixels[size_t(5 * 40 + 20)], GREY);    // the band above
    EXPECT_EQ(picture.pixels[size_t(20 * 40 + 20)], 0u);     // the texture
    EXPECT_EQ(picture.pixels[size_t(35 * 40 + 20)], GREY);   // the band below

    // Scaled to 40 high, 16 by 64 becomes 10 by 40 and covers columns 15 to 24. Columns 10 and 30
    // are bands, and rows 1 and 38 show that nothing is left free above or below.
    NewTexture(*texture, view, 16, 64);  // a quarter as wide as tall
    ASSERT_TRUE(SaveTexture(TextureKind::PCX, dir / "tall.pcx", *texture, messages));
    ASSERT_EQ(Run(dir / "tall.pcx", "40"), 0) << err.str();
    EXPECT_EQ(picture.pixels[size_t(20 * 40 + 10)], GREY);  // the band on the left
    EXPECT_EQ(picture.pixels[size_t(20 * 40 + 20)], 0u);
    EXPECT_EQ(picture.pixels[size_t(20 * 40 + 30)], GREY);  // and on the right
    EXPECT_EQ(picture.pixels[size_t(1 * 40 + 20)], 0u);     // top to bottom
    EXPECT_EQ(picture.pixels[size_t(38 * 40 + 20)], 0u);

    ASSERT_EQ(Run(test::SamplePath("truck.vhx"), "96"), 0) << err.str();
    // The limit is low because atoms cover little of the picture; it shows merely that something
    // was drawn.
    EXPECT_GT(Drawn(), 0.02);
}

TEST_F(Thumbnail, FailsOnWhatItCannotRead) {
    // Both files end within their header, so they have the right extension but cannot be loaded.
    std::ofstream(dir / "bad.obx") << "OBX";
    std::ofstream(dir / "bad.pcx") << "\x0a";
    for (const std::string file : {dir / "bad.obx", dir / "bad.pcx", dir / "missing.vhx"}) {
        SCOPED_TRACE(file);
        // Cleared so that the message found below belongs to this file.
        err.str("");
        EXPECT_EQ(Run(file, "64"), 1);
        EXPECT_NE(err.str().find(file + ": not read"), std::string::npos) << err.str();
    }
    // The size must be a plain whole number from 1 to 4096: 4097 is one too many, and a leading
    // space or trailing text is refused as well.
    for (const std::string size : {"0", "x", "5000", "", "4097", "-1", "64x64", " 64"})
        EXPECT_EQ(Run(test::SamplePath("truck.obx"), size), 2) << size;
    // A fourth argument is wrong usage even though the first three are valid.
    const std::vector<std::string> extra = {test::SamplePath("truck.obx"), dir / "out.png", "64", "more"};
    EXPECT_EQ(RunThumbnail(extra, err, [](const std::string&, const RenderTarget&) { return true; }), 2);
}

TEST_F(Thumbnail, TheLargestSizeIsDrawnAndAFailedWriteReported) {
    ASSERT_EQ(Run(test::SamplePath("truck.pcx"), "4096"), 0) << err.str();
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.pixels.size(), size_t(4096) * 4096);
    const std::vector<std::string> args = {test::SamplePath("truck.pcx"), dir / "out.png", "8"};
    // Drawing succeeds here and the writer reports failure, so the status is 1 and the message
    // names the output, not the input.
    EXPECT_EQ(RunThumbnail(args, err, [](const std::string&, const RenderTarget&) { return false; }), 1);
    EXPECT_NE(err.str().find(dir / "out.png: Cannot write file."), std::string::npos) << err.str();
}

}  // namespace
}  // namespace gv
