#pragma once
#include <cstdint>

#include "model/fixed.h"
#include "render/render_target.h"
#include "texture/texture_image.h"

namespace gv {

// Fills the texture window's target from the texture through the rectangle
// (Fixed16 texels), stepping a whole number of 16.16 texels per pixel.
// Pixels whose texel lies outside the texture, and the whole target when the
// rectangle is empty, get the background colour (0x00RRGGBB).
void DrawTexture(RenderTarget& target, const TextureImage& texture, Fixed16 left, Fixed16 top, Fixed16 right,
                 Fixed16 bottom, uint32_t background);

}  // namespace gv
