#pragma once
#include <cstdint>

#include "model/fixed.h"
#include "texture/texture_image.h"

namespace gv {

// The part of the texture the texture window shows, in 16.16 texels: the
// left-top corner inclusive, the right-bottom corner exclusive.
struct TextureView {
    Fixed16 viewLeft = 0;
    Fixed16 viewTop = 0;
    Fixed16 viewRight = 0;
    Fixed16 viewBottom = 0;
};

// Shows the whole texture: (0, 0) to (width, height).
void ShowWholeTexture(TextureView& view, const TextureImage& texture);

// The keyboard steps. A scroll moves the view by 1/32 of its size, stopping
// at the texture's edge; a zoom moves each edge by 1/8 of its distance to the
// centre, and zooming out keeps the view inside the texture.
void ScrollViewLeft(TextureView& view);
void ScrollViewRight(TextureView& view, const TextureImage& texture);
void ScrollViewUp(TextureView& view);
void ScrollViewDown(TextureView& view, const TextureImage& texture);
// Zooming in never narrows the view below one texel.
void ZoomViewIn(TextureView& view);
void ZoomViewOut(TextureView& view, const TextureImage& texture);

// A zoom step of the same size about an anchor (16.16 texels) instead of the
// centre: the texel at the anchor stays where it is in the window, within the
// same limits (zooming out stays inside the texture and may then shift it).
void ZoomViewAbout(TextureView& view, const TextureImage& texture, int64_t x, int64_t y, bool in);

// Moves the view by (dx, dy) 16.16 texels, no further than the texture's edges.
void ScrollViewBy(TextureView& view, const TextureImage& texture, int64_t dx, int64_t dy);

}  // namespace gv
