/*
 * Runs the --render command in memory and judges the pictures it hands to its writer by their
 * colours, not by stored reference images. The Render fixture keeps each picture under its path,
 * and the helpers at the top turn a picture into shares: how much is filled, how tall the drawing
 * is, how much is tinted red, green or blue. The tests go from options and views to file names,
 * refused and extreme values and failed writes; the last two draw very large boxes, one of them
 * through --thumbnail.
 */
#include "app/cli/render_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "app/cli/thumbnail_command.h"
#include "formats/geo_writer.h"
#include "support/object_fixtures.h"
#include "support/picture_checks.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

constexpr uint32_t BACKGROUND = 0x808080;
// These must match the colours the view draws with, since Filled counts whatever is none of them
// as a face.
constexpr uint32_t UNSELECTED_EDGE = 0xFF0000, SELECTED_EDGE = 0x00FF00, MARKER = 0xFFFFFF;

// The picture must have pixels, because the count is divided by their number.
double Share(const RenderTarget& picture, const std::function<bool(uint32_t)>& counts) {
    return double(std::count_if(picture.pixels.begin(), picture.pixels.end(), counts)) / double(picture.pixels.size());
}

// Faces drawn filled: anything but the background, the edges and the markers.
double Filled(const RenderTarget& picture) {
    // A face pixel that happens to have one of the four colours is not counted, so the result can
    // be a little low but never too high on their account.
    return Share(picture, [](uint32_t p) {
        return p != BACKGROUND && p != UNSELECTED_EDGE && p != SELECTED_EDGE && p != MARKER;
    });
}

// The rows from the first to the last one that shows anything, as a share of the height.
double DrawnHeight(const RenderTarget& picture) {
    // These starting values mean that nothing was found: bottom stays above top until a pixel
    // differs from the background.
    int top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[size_t(y * picture.width + x)] != BACKGROUND) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Both rows belong to the drawing, hence the + 1: rows 10 to 19 of 40 give 10 / 40, or 0.25.
    return bottom < top ? 0 : double(bottom - top + 1) / picture.height;
}

// Pixels where one channel stands well above the other two: 0 red, 1 green, 2 blue.
double Tinted(const RenderTarget& picture, int channel) {
    return Share(picture, [channel](uint32_t p) {
        const int c[3] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
        // Shaded faces still count, as the test is relative: (90, 20, 10) is red because 90 > 2 *
        // 30 + 16. Grey fails, 128 against 528, and the 16 keeps out pixels that are almost black.
        return c[channel] > 2 * (c[(channel + 1) % 3] + c[(channel + 2) % 3]) + 16;
    });
}

// Fixture for runs on sample files and on a scene of its own. Run starts with no pictures and an
// empty err, but out keeps growing through a test, so a search in out also sees what earlier runs
// printed.
class Render : public ::testing::Test {
protected:
    // Runs --render with a writer that keeps the pictures by their names.
    int Run(std::vector<std::string> args, bool written = true) {
        // Without this, View could return the picture of an earlier run after one that drew
        // nothing.
        pictures.clear();
        err.str("");
        // The picture is stored even when the writer is told to report failure, so a test can
        // count the attempts.
        return RunRender(args, out, err, [this, written](const std::string& path, const RenderTarget& target) {
            pictures[path] = target;
            return written;
        });
    }
    // Throws when the last run wrote no out.png, so the status of the run is checked first.
    const RenderTarget& View() { return pictures.at(dir / "out.png"); }

    // Three triangles: red upright across z, green upright across x (both
    // drawn from either side), blue lying flat and facing up.
    std::string Scene() {
        auto object = test::EmptyObject();
        const Fixed16 F = FIXED_ONE;
        // Three corners for each triangle: 0 to 2 red, 3 to 5 green, 6 to 8 blue.
        const Vec3Fix corners[] = {{-100 * F, 0, 0},        {100 * F, 0, 0},         {0, 200 * F, 0},
                                   {0, 0, -100 * F},        {0, 0, 100 * F},         {0, 200 * F, 0},
                                   {-100 * F, 0, -100 * F}, {100 * F, 0, -100 * F}, {0, 0, 100 * F}};
        for (const Vec3Fix& c : corners) test::AddVertex(*object, c.x, c.y, c.z);
        // A face shows from one side only, so each upright triangle is added twice, the second
        // time with two corners swapped. The colours have five bits a channel: 0x7C00 is full red,
        // 0x03E0 full green and 0x001F full blue.
        test::AddTriangle(*object, 0, 1, 2, 0x7C00);
        test::AddTriangle(*object, 0, 2, 1, 0x7C00);
        test::AddTriangle(*object, 3, 4, 5, 0x03E0);
        test::AddTriangle(*object, 3, 5, 4, 0x03E0);
        // Added once, in the order that faces up; from below this triangle would not be seen.
        test::AddTriangle(*object, 6, 8, 7, 0x001F);
        test::RecordingMessages messages;
        EXPECT_TRUE(WriteGeo(dir / "scene.geo", *object, messages));
        return dir / "scene.geo";
    }

    test::TempFolder dir;
    std::ostringstream out, err;
    std::map<std::string, RenderTarget> pictures;
};

TEST_F(Render, EachOptionChangesWhatItNamesAndNothingElse) {
    // Each row says whether faces are filled, whether the object fills the height and whether
    // edges of selected faces show. With no options the truck is small and unfilled;
    // --shade-selected 0 changes nothing until --select-all gives it faces to act on, and then
    // their edges appear.
    const struct {
        std::vector<std::string> options;
        bool filled, framed, selectedEdges;
    } cases[] = {
        {{}, false, false, false},
        {{"--select-all"}, true, false, false},
        {{"--fit"}, false, true, false},
        {{"--shade-unselected", "1"}, true, false, false},
        {{"--shade-selected", "0"}, false, false, false},
        {{"--shade-selected", "0", "--select-all"}, false, false, true},
        {{"--select-all", "--fit", "--shade-selected", "2"}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> args = {test::SamplePath("truck.obx"), "--output", dir / "out.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        // The limits leave room on both sides: filled means over 3% of the pixels, framed over 60%
        // of the height, and selected edges over 0.5%.
        EXPECT_EQ(Filled(View()) > 0.03, c.filled) << Filled(View());
        EXPECT_EQ(DrawnHeight(View()) > 0.6, c.framed) << DrawnHeight(View());
        EXPECT_EQ(Share(View(), [](uint32_t p) { return p == SELECTED_EDGE; }) > 0.005, c.selectedEdges);
    }
}

TEST_F(Render, EachViewLooksFromItsOwnSide) {
    const std::string scene = Scene();
    // The shares of red, green and blue: about none, some, or much of the picture.
    enum Amount { NONE, SOME, MUCH };
    // From the top both upright triangles are seen edge on and vanish; front and side each show
    // one of them in full. Some blue is expected there too, as the eye is above the plane of the
    // flat triangle.
    const struct {
        const char* view;
        Amount red, green, blue;
    } cases[] = {
        {"top", NONE, NONE, MUCH},
        {"front", MUCH, NONE, SOME},
        {"side", NONE, MUCH, SOME},
        {"iso", SOME, SOME, SOME},  // from above: the blue face shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        ASSERT_EQ(Run({scene, "--view", c.view, "--fit", "--shade-unselected", "1", "--output", dir / "out.png"}), 0)
            << err.str();
        const Amount expected[3] = {c.red, c.green, c.blue};
        for (int channel = 0; channel < 3; ++channel) {
            const double share = Tinted(View(), channel);
            // Below 0.5% counts as none, which allows for stray pixels, and 15% or more as much.
            const Amount amount = share < 0.005 ? NONE : share < 0.15 ? SOME : MUCH;
            EXPECT_EQ(amount, expected[channel]) << channel << ": " << share;
        }
    }
}

TEST_F(Render, TheTextureWindowShowsOnlyTheTextureNamed) {
    // The object names truck.pcx beside it; a render opens only what it is given.
    ASSERT_EQ(Run({test::SamplePath("truck.obx"), "--output", dir / "out.png"}), 0) << err.str();
    const RenderTarget& texture = pictures.at(dir / "out-texture.png");
    // With no texture given the window is almost wholly black; naming truck.pcx in the second run
    // brings it below half.
    EXPECT_GT(Share(texture, [](uint32_t p) { return p == 0; }), 0.9);
    ASSERT_EQ(Run({test::SamplePath("truck.obx"), test::SamplePath("truck.pcx"), "--output", dir / "out.png"}), 0);
    EXPECT_LT(Share(pictures.at(dir / "out-texture.png"), [](uint32_t p) { return p == 0; }), 0.5);
}

TEST_F(Render, PicturesAreNamedAfterTheOutput) {
    // A final .png, in either case, stays at the end and -texture goes before it; otherwise
    // -texture is added to the whole name. So a.png.jpg counts as having no .png ending, and
    // neither does png without its dot.
    const std::pair<std::string, std::string> cases[] = {
        {"view.png", "view-texture.png"}, {"VIEW.PNG", "VIEW-texture.PNG"},
        {"view", "view-texture"},         {"a.png.jpg", "a.png.jpg-texture"},
        {"png", "png-texture"},           {".png", "-texture.png"},
    };
    for (const auto& [output, texture] : cases) {
        ASSERT_EQ(Run({test::SamplePath("truck.pcx"), "--output", dir / output}), 0) << err.str();
        EXPECT_EQ(pictures.count(dir / output), 1u) << output;
        EXPECT_EQ(pictures.count(dir / texture), 1u) << output;
        // The text of earlier rows is still in out, but each row looks for a different path, so a
        // match belongs to its own run.
        EXPECT_NE(out.str().find(dir / texture + ": 256x256\n"), std::string::npos) << out.str();
    }
}

TEST_F(Render, BadArgumentsAreRefusedBeforeAnythingIsDrawn) {
    // Both sides of a size go up to 16384. 3x256 is refused because the view width is cut to a
    // multiple of 4, which would leave 0. The entries with a lone option test a missing value, as
    // they end up last on the command line.
    const std::vector<std::string> cases[] = {
        {"--size", "0x10"},           {"--size", "4x0"},          {"--size", "16385x10"},
        {"--size", "10x16385"},       {"--size", "3x256"},        {"--size", "x"},
        {"--size", "10x"},            {"--size", "-8x8"},         {"--size", "8x8x8"},
        {"--size", "99999999999x8"},  {"--size", ""},             {"--texture-size", "0x1"},
        {"--texture-size", "1x0"},    {"--texture-size", "16385x1"}, {"--shade-selected", "4"},
        {"--shade-unselected", "-1"}, {"--shade-selected", "1.5"}, {"--shade-unselected", ""},
        {"--view", "below"},          {"--view", ""},             {"--output"},
        {"--size"},                   {"--view"},                 {"--frobnicate"},
    };
    for (const auto& options : cases) {
        std::vector<std::string> args = {test::SamplePath("truck.pcx"), "--output", dir / "out.png"};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(Run(args), 2) << testing::PrintToString(options);
        // Status 2 means wrong usage, and the writer must not have been called by then.
        EXPECT_TRUE(pictures.empty());
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_EQ(Run({"--output", dir / "out.png"}), 2);  // no file
    EXPECT_EQ(Run({test::SamplePath("truck.pcx")}), 2);  // no output
}

TEST_F(Render, TheLimitsOfEveryValueAreAccepted) {
    // The accepted neighbours of the values refused above: 4 as the smallest view width, 16384 as
    // the largest side, 0 and 3 as the ends of the shading range. The texture window has no
    // multiple of 4 to keep, so 1x1 stays 1x1.
    const struct {
        std::vector<std::string> options;
        int width, height, textureWidth, textureHeight;
    } cases[] = {
        {{"--size", "4x1", "--texture-size", "1x1"}, 4, 1, 1, 1},
        {{"--size", "7x3"}, 4, 3, 256, 256},  // the view is a multiple of 4 wide
        {{"--size", "16384x1", "--texture-size", "1x16384"}, 16384, 1, 1, 16384},
        {{"--shade-selected", "0", "--shade-unselected", "3", "--view", "side"}, 320, 256, 256, 256},
        {{"--shade-selected", "3", "--shade-unselected", "0", "--view", "front"}, 320, 256, 256, 256},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {test::SamplePath("truck.obx"), "--output", dir / "out.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << testing::PrintToString(c.options) << err.str();
        EXPECT_EQ(View().width, c.width);
        EXPECT_EQ(View().height, c.height);
        EXPECT_EQ(pictures.at(dir / "out-texture.png").width, c.textureWidth);
        EXPECT_EQ(pictures.at(dir / "out-texture.png").height, c.textureHeight);
    }
}

TEST_F(Render, APictureThatCannotBeWrittenFailsTheRun) {
    EXPECT_EQ(Run({test::SamplePath("truck.pcx"), "--output", dir / "out.png"}, false), 1);
    EXPECT_NE(err.str().find(dir / "out.png: Cannot write file."), std::string::npos) << err.str();
    EXPECT_EQ(pictures.size(), 1u);  // the second is not tried
    // A picture is listed in out only once it has been written.
    EXPECT_EQ(out.str().find("out.png"), std::string::npos);
    // Without a writer nothing can be written at all.
    std::ostringstream quiet;
    // The empty writer must lead to status 1; calling an empty std::function would throw instead.
    EXPECT_EQ(RunRender(std::vector<std::string>{test::SamplePath("truck.pcx"), "--output", dir / "out.png"}, quiet,
                        err, {}),
              1);
}

// A GEO file holding one box of the given side, in units.
std::string BoxFile(const test::TempFolder& dir, int side) {
    auto object = test::EmptyObject();
    // The box is given by half its side, halved in whole units, so the side should be even.
    test::AddBox(*object, side / 2 * FIXED_ONE);
    test::RecordingMessages messages;
    const std::string path = dir / ("box" + std::to_string(side) + ".geo");
    EXPECT_TRUE(WriteGeo(path, *object, messages));
    return path;
}

// --fit draws a box too deep for the far plane whole and solid from every view.
TEST(RenderCommand, FitDrawsALargeBoxWholeFromEveryView) {
    test::TempFolder dir;
    // Both sizes go through each view, since the depth of the box along the line of sight changes
    // with the direction.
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
                // The writer is called for the texture window as well, so the view is picked out
                // by its path.
                if (path == dir / "out.png") picture = target;
                return true;
            });
            ASSERT_EQ(status, 0) << err.str();
            // SolidAndWhole answers with a text, and an empty one means it found nothing to object
            // to.
            EXPECT_EQ(test::SolidAndWhole(picture.pixels.data(), picture.width, picture.height, BACKGROUND), "");
        }
    }
}

TEST(RenderCommand, ThumbnailOfALargeBoxIsDrawn) {
    test::TempFolder dir;
    for (const int side : {8000, 30000}) {
        SCOPED_TRACE(side);
        // The arguments are the file, the output and the side of the square picture in pixels.
        const std::vector<std::string> args = {BoxFile(dir, side), dir / "thumb.png", "64"};
        RenderTarget picture;
        std::ostringstream err;
        ASSERT_EQ(RunThumbnail(args, err, [&](const std::string&, const RenderTarget& target) {
                      picture = target;
                      return true;
                  }),
                  0)
            << err.str();
        EXPECT_EQ(test::SolidAndWhole(picture.pixels.data(), picture.width, picture.height, BACKGROUND), "");
    }
}

}  // namespace
}  // namespace gv
