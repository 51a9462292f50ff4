#pragma once
#include "render/material.h"
#include "texture/texture_image.h"

namespace gv {

// The texture as the renderer's texture material: its texels, palette and
// size, with its tint and kinds. It points into the image, so make it again
// whenever the image may have changed (each frame does); the spans of a
// frame read it until EndFrame.
Material TextureMaterial(const TextureImage& texture);

}  // namespace gv
