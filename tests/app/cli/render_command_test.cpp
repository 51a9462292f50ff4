#include "app/cli/render_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/thumbnail_command.h"
#include "formats/geo_writer.h"
#include "support/object_fixtures.h"
#include "support/picture_checks.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

constexpr uint32_t GREY = 0x808080;  // the default background

// A GEO file holding one box of the given side, in units.
std::string BoxFile(const test::TempFolder& dir, int side) {
    auto object = test::EmptyObject();
    test::AddBox(*object, side / 2 * FIXED_ONE);
    test::RecordingMessages messages;
    const std::string path = dir / ("box" + std::to_string(side) + ".geo");
    EXPECT_TRUE(WriteGeo(path, *object, messages));
    return path;
}

// --fit draws a box too deep for the far plane whole and solid from every view.
TEST(RenderCommand, FitDrawsALargeBoxWholeFromEveryView) {
    test::TempFolder dir;
    for (const int side : {5000, 30000}) {
        const std::string box = BoxFile(dir, side);
        for (const char* view : {"top", "front", "side", "iso"}) {
            SCOPED_TRACE(std::to_string(side) + " " + view);
            const std::vector<std::string> args = {box,      "--output", dir / "out.png",       "--view", view,
                                                   "--fit",  "--size",   "160x128",              "--shade-unselected",
                                                   "1"};
            RenderTarget picture;
            std::ostringstream out, err;
            const int status = RunRender(args, out, err, [&](const std::string& path, const RenderTarget& target) {
                if (path == dir / "out.png") picture = target;
                return true;
            });
            ASSERT_EQ(status, 0) << err.str();
            EXPECT_EQ(test::SolidAndWhole(picture.pixels.data(), picture.width, picture.height, GREY), "");
        }
    }
}

TEST(RenderCommand, ThumbnailOfALargeBoxIsDrawn) {
    test::TempFolder dir;
    for (const int side : {8000, 30000}) {
        SCOPED_TRACE(side);
        const std::vector<std::string> args = {BoxFile(dir, side), dir / "thumb.png", "64"};
        RenderTarget picture;
        std::ostringstream err;
        ASSERT_EQ(RunThumbnail(args, err, [&](const std::string&, const RenderTarget& target) {
                      picture = target;
                      return true;
                  }),
                  0)
            << err.str();
        EXPECT_EQ(test::SolidAndWhole(picture.pixels.data(), picture.width, picture.height, GREY), "");
    }
}

}  // namespace
}  // namespace gv
