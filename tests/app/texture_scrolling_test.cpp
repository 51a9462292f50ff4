/*
 * Scrolls a texture view that is smaller than its texture and checks the view, the bars and the
 * drawing after each request. The view's edges are fixed-point texels, while the bars count whole
 * ones, so the fixture starts off the grid to show what happens to the fraction. ScrollTexture
 * updates the bars itself, but a test that assigns the view directly has to call UpdateScrollBars
 * afterwards.
 */
#include "app/texture_scrolling.h"

#include <gtest/gtest.h>

#include "app/fake_platform.h"
#include "texture/texture_document.h"

namespace gv {
namespace {

constexpr Fixed16 T(double texels) { return Fixed16(texels * FIXED_ONE); }

// A 320 x 96 texture seen through a 64 x 32 texel view whose left edge is
// half a texel off the grid.
class TextureScrolling : public ::testing::Test {
protected:
    // The members declared below are already initialized when this body runs. NewTexture is given
    // the view as well, so the test's own view is assigned after it.
    TextureScrolling() {
        NewTexture(editor.texture, editor.textureView, 320, 96);
        editor.textureView = {T(100.5), T(40), T(164.5), T(72)};
        UpdateScrollBars(shell);
    }
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    Shell& shell = fake.shell;
    TextureView& view = editor.textureView;
};

TEST_F(TextureScrolling, BarsMeasureEachAxisOfTheTextureApart) {
    // For each axis, the furthest position and then the current one: 320 - 64 = 256 and 100.5
    // rounded down to 100, then 96 - 32 = 64 and 40.
    EXPECT_EQ(fake.platform.scrollBars, (ScrollBarState{256, 100, 64, 40}));
    view = {T(0), T(95), T(320), T(96)};  // all the width, the last row
    UpdateScrollBars(shell);
    // With the full width in view there is nowhere to scroll, so the range is 0. A view one row
    // high can go down to row 95.
    EXPECT_EQ(fake.platform.scrollBars, (ScrollBarState{0, 0, 95, 95}));
    RunCommand(shell, CMD_SCROLL_BARS);  // off: both hidden
    EXPECT_EQ(fake.platform.scrollBars, ScrollBarState{});
    RunCommand(shell, CMD_SCROLL_BARS);
    EXPECT_EQ(fake.platform.scrollBars, (ScrollBarState{0, 0, 95, 95}));
}

// A line is 1 texel and a page 8, on both axes. Thumb, Top and Bottom move by the difference from
// the bar's whole position, which keeps the fraction: thumb 200 against 100 moves 100.5 to 200.5,
// and Top goes back 100 to 0.5. Thumb 300 would give 300.5 and stops at 256, where the right edge
// meets the texture's. EndScroll moves nothing.
TEST_F(TextureScrolling, EveryRequestMovesTheViewAndStopsAtTheTexturesEdges) {
    const struct {
        ScrollAxis axis;
        ScrollRequest request;
        int thumb;
        double low;  // the view's left or top edge afterwards, in texels
    } cases[] = {
        {ScrollAxis::Horizontal, ScrollRequest::LineBack, 0, 99.5},
        {ScrollAxis::Horizontal, ScrollRequest::LineForward, 0, 101.5},
        {ScrollAxis::Horizontal, ScrollRequest::PageBack, 0, 92.5},
        {ScrollAxis::Horizontal, ScrollRequest::PageForward, 0, 108.5},
        {ScrollAxis::Horizontal, ScrollRequest::Thumb, 200, 200.5},
        {ScrollAxis::Horizontal, ScrollRequest::Thumb, 300, 256},  // the right edge stops at the texture's
        {ScrollAxis::Horizontal, ScrollRequest::Top, 0, 0.5},      // by whole texels of the bar
        {ScrollAxis::Horizontal, ScrollRequest::Bottom, 0, 256},
        {ScrollAxis::Horizontal, ScrollRequest::EndScroll, 0, 100.5},
        {ScrollAxis::Vertical, ScrollRequest::LineBack, 0, 39},
        {ScrollAxis::Vertical, ScrollRequest::PageForward, 0, 48},
        {ScrollAxis::Vertical, ScrollRequest::Thumb, 0, 0},
        {ScrollAxis::Vertical, ScrollRequest::Top, 0, 0},
        {ScrollAxis::Vertical, ScrollRequest::Bottom, 0, 64},
    };
    for (const auto& c : cases) {
        const bool horizontal = c.axis == ScrollAxis::Horizontal;
        SCOPED_TRACE(testing::Message() << (horizontal ? "H " : "V ") << int(c.request) << " " << c.thumb);
        const TextureView start = {T(100.5), T(40), T(164.5), T(72)};
        view = start;
        UpdateScrollBars(shell);
        // Both records are cleared so that the checks below see only what ScrollTexture did. No
        // turn is run, so the image has to be presented by the call itself.
        editor.redrawPending = false;
        fake.platform.presented[TEXTURE_WINDOW] = {};
        ScrollTexture(shell, c.axis, c.request, c.thumb);
        const Fixed16 low = horizontal ? view.viewLeft : view.viewTop;
        const Fixed16 high = horizontal ? view.viewRight : view.viewBottom;
        EXPECT_EQ(low, T(c.low));
        // The size has to stay the same even at a limit: the view is moved back as a whole, not
        // cut off at the edge.
        EXPECT_EQ(high - low, horizontal ? T(64) : T(32));
        // The other axis stays, and only the texture window is drawn again.
        EXPECT_EQ(horizontal ? view.viewTop : view.viewLeft, horizontal ? start.viewTop : start.viewLeft);
        EXPECT_EQ(horizontal ? view.viewBottom : view.viewRight, horizontal ? start.viewBottom : start.viewRight);
        EXPECT_EQ(horizontal ? fake.platform.scrollBars.posH : fake.platform.scrollBars.posV, low >> 16);
        EXPECT_FALSE(editor.redrawPending);
        EXPECT_NE(fake.platform.presented[TEXTURE_WINDOW].pixels, nullptr);
    }
}

TEST_F(TextureScrolling, RepeatedPagesStopAtEachEnd) {
    view = {T(0), T(60), T(64), T(92)};
    UpdateScrollBars(shell);
    ScrollTexture(shell, ScrollAxis::Vertical, ScrollRequest::PageForward, 0);
    EXPECT_EQ(view.viewBottom, T(96));  // 4 texels, not 8
    ScrollTexture(shell, ScrollAxis::Vertical, ScrollRequest::PageForward, 0);
    EXPECT_EQ(view.viewTop, T(64));
    // 40 pages of 8 texels make 320, more than the 256 the view can travel, so the later calls run
    // against the edge and must change nothing.
    for (int i = 0; i < 40; ++i) ScrollTexture(shell, ScrollAxis::Horizontal, ScrollRequest::PageForward, 0);
    EXPECT_EQ(view.viewLeft, T(256));
    EXPECT_EQ(view.viewRight, T(320));
    EXPECT_EQ(fake.platform.scrollBars, (ScrollBarState{256, 256, 64, 64}));
    for (int i = 0; i < 40; ++i) ScrollTexture(shell, ScrollAxis::Horizontal, ScrollRequest::PageBack, 0);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewRight, T(64));
    // A page back from 3.5 would give -4.5. The left edge stops at exactly 0, dropping the
    // fraction, and the right edge follows to 64.
    view = {T(3.5), T(5), T(67.5), T(37)};  // less than a page from the corner
    ScrollTexture(shell, ScrollAxis::Horizontal, ScrollRequest::PageBack, 0);
    ScrollTexture(shell, ScrollAxis::Vertical, ScrollRequest::PageBack, 0);
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewRight, T(64));
    EXPECT_EQ(view.viewTop, 0);
    EXPECT_EQ(view.viewBottom, T(32));
}

}  // namespace
}  // namespace gv
