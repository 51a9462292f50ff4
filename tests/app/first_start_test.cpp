/*
 * Checks the window sizes chosen for a first start against the area of the screen they open on.
 * Ordinary screens are compared with exact sizes and must hold both windows with their frames; a
 * tiny one only has to give sizes within the limits.
 */
#include <gtest/gtest.h>

#include "app/fake_platform.h"
#include "app/first_start.h"

namespace gv {
namespace {

TEST(FirstStart, TheWindowsTakeTheScreenTheyOpenOnAndFitItWithTheirFrames) {
    // In each row the main window takes 60 percent of the width and 75 percent of the height, and
    // the square texture window the remaining width less 32: 1920 - 1152 - 32 = 736.
    const struct {
        ScreenArea screen;
        int mainWidth, mainHeight, textureSide;
    } cases[] = {
        {{0, 0, 1920, 1080}, 1152, 810, 736},
        {{0, 0, 1280, 800}, 768, 600, 480},
        {{1920, 32, 1280, 768}, 768, 576, 480},  // a second screen under a panel
        {{0, 0, 800, 480}, 480, 360, 288},      // a small one: the frames still fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height);
        test::FakePlatform platform;
        platform.screen = c.screen;
        Settings settings;
        UseFirstStartSizes(settings, platform.AvailableScreen());
        EXPECT_EQ(settings.mainClientWidth, c.mainWidth);
        EXPECT_EQ(settings.mainClientHeight, c.mainHeight);
        EXPECT_EQ(settings.texClientWidth, c.textureSide);
        EXPECT_EQ(settings.texClientHeight, c.textureSide);
        EXPECT_EQ(settings.mainClientWidth % 4, 0);
        // Side by side, the windows need both widths and two frames.
        EXPECT_LE(settings.mainClientWidth + settings.texClientWidth + 2 * FRAME_ALLOWANCE_WIDTH, c.screen.width);
        EXPECT_LE(settings.mainClientHeight + FRAME_ALLOWANCE_HEIGHT, c.screen.height);
        EXPECT_LE(settings.texClientHeight + FRAME_ALLOWANCE_HEIGHT, c.screen.height);
    }
}

TEST(FirstStart, ATinyScreenStillGetsWindowsTheSettingsAccept) {
    Settings settings;
    UseFirstStartSizes(settings, ScreenArea{0, 0, 40, 30});
    for (int size : {settings.mainClientWidth, settings.mainClientHeight, settings.texClientWidth,
                     settings.texClientHeight}) {
        EXPECT_GE(size, MIN_WINDOW_SIZE);
        EXPECT_LE(size, MAX_WINDOW_SIZE);
    }
}

}  // namespace
}  // namespace gv
