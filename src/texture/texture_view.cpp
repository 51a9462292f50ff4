#include "texture/texture_view.h"

#include <algorithm>
#include <cstdint>

namespace gv {

namespace {

// Edges are worked in 64 bits: a sum of two 16.16 edges can pass 2^31.
void ScrollBack(Fixed16& low, Fixed16& high) {
    int64_t d = (int64_t(high) - low) >> 5;
    if (low - d < 0) d = low;
    low = static_cast<Fixed16>(low - d);
    high = static_cast<Fixed16>(high - d);
}

void ScrollForward(Fixed16& low, Fixed16& high, int32_t size) {
    const int64_t limit = int64_t(size) * FIXED_ONE;
    int64_t d = (int64_t(high) - low) >> 5;
    if (high + d > limit) d = limit - high;
    low = static_cast<Fixed16>(low + d);
    high = static_cast<Fixed16>(high + d);
}

// A step that would leave less than one texel is not taken: a view that
// shrank to nothing could never be zoomed out again.
void ZoomIn(Fixed16& low, Fixed16& high) {
    const int64_t centre = (int64_t(low) + high) >> 1;
    const int64_t l = low + ((centre - low) >> 3);
    const int64_t h = high + ((centre - high) >> 3);
    if (h - l < FIXED_ONE) return;
    low = static_cast<Fixed16>(l);
    high = static_cast<Fixed16>(h);
}

// A zoomed-out view is at most the texture's size and is shifted inside it.
void KeepInside(int64_t& l, int64_t& h, int64_t limit) {
    if (h - l > limit) h = l + limit;
    if (l < 0) {
        h -= l;
        l = 0;
    }
    if (h > limit) {
        l -= h - limit;
        h = limit;
    }
}

void ZoomOut(Fixed16& low, Fixed16& high, int32_t size) {
    const int64_t centre = (int64_t(low) + high) >> 1;
    int64_t l = low - ((centre - low) >> 3);
    int64_t h = high - ((centre - high) >> 3);
    KeepInside(l, h, int64_t(size) * FIXED_ONE);
    low = static_cast<Fixed16>(l);
    high = static_cast<Fixed16>(h);
}

// The width a keyboard zoom step gives, placed so that the anchor keeps its
// share of the view on either side.
void ZoomAbout(Fixed16& low, Fixed16& high, int64_t anchor, bool in, int32_t size) {
    const int64_t width = int64_t(high) - low;
    const int64_t half = width >> 1;
    const int64_t step = 2 * (half >> 3);
    const int64_t newWidth = in ? width - step : width + step;
    if (width <= 0 || (in && newWidth < FIXED_ONE)) return;
    int64_t l = anchor - static_cast<int64_t>(static_cast<double>(anchor - low) * newWidth / width);
    int64_t h = l + newWidth;
    if (!in) KeepInside(l, h, int64_t(size) * FIXED_ONE);
    low = static_cast<Fixed16>(l);
    high = static_cast<Fixed16>(h);
}

// Moves both edges by d, no further than the texture's edge on that side.
void ScrollBy(Fixed16& low, Fixed16& high, int64_t d, int32_t size) {
    const int64_t limit = int64_t(size) * FIXED_ONE;
    if (d < 0 && low + d < 0) d = std::min<int64_t>(0, -int64_t(low));
    if (d > 0 && high + d > limit) d = std::max<int64_t>(0, limit - high);
    low = static_cast<Fixed16>(low + d);
    high = static_cast<Fixed16>(high + d);
}

}  // namespace

void ShowWholeTexture(TextureView& view, const TextureImage& texture) {
    // Texture sides are at most 32767, so the 16.16 edges fit.
    view.viewLeft = 0;
    view.viewTop = 0;
    view.viewRight = texture.width * FIXED_ONE;
    view.viewBottom = texture.height * FIXED_ONE;
}

void ScrollViewLeft(TextureView& view) { ScrollBack(view.viewLeft, view.viewRight); }
void ScrollViewRight(TextureView& view, const TextureImage& texture) {
    ScrollForward(view.viewLeft, view.viewRight, texture.width);
}
void ScrollViewUp(TextureView& view) { ScrollBack(view.viewTop, view.viewBottom); }
void ScrollViewDown(TextureView& view, const TextureImage& texture) {
    ScrollForward(view.viewTop, view.viewBottom, texture.height);
}

void ZoomViewIn(TextureView& view) {
    ZoomIn(view.viewLeft, view.viewRight);
    ZoomIn(view.viewTop, view.viewBottom);
}

void ZoomViewOut(TextureView& view, const TextureImage& texture) {
    ZoomOut(view.viewLeft, view.viewRight, texture.width);
    ZoomOut(view.viewTop, view.viewBottom, texture.height);
}

void ZoomViewAbout(TextureView& view, const TextureImage& texture, int64_t x, int64_t y, bool in) {
    ZoomAbout(view.viewLeft, view.viewRight, x, in, texture.width);
    ZoomAbout(view.viewTop, view.viewBottom, y, in, texture.height);
}

void ScrollViewBy(TextureView& view, const TextureImage& texture, int64_t dx, int64_t dy) {
    ScrollBy(view.viewLeft, view.viewRight, dx, texture.width);
    ScrollBy(view.viewTop, view.viewBottom, dy, texture.height);
}

}  // namespace gv
