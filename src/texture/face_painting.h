#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_image.h"

// The Texture menu's painting of the selected visible faces (selected and
// not hidden) into the texture, through their texture points.
namespace gv {

// Outlines each face's texture area in the paint colour.
void PaintEdges(const ObjectRecord& object, TextureImage& texture, uint8_t paintColor, Messages& messages);

// Fills each face's texture area with the palette entry nearest its colour.
void PaintPolygons(const ObjectRecord& object, TextureImage& texture, Messages& messages);

// Sets each face's colour to the average of the texels under it (under the
// first triangle of a sprite's or line's rectangle); a face over no texel
// keeps its colour.
void AutoColor(ObjectRecord& object, const TextureImage& texture, Messages& messages);

}  // namespace gv
