#pragma once
#include "texture/loaded_image.h"

namespace gv::fuzz {

// Saves an image that was read as PCX and as BMX and reads each back: both
// must give the same size, palette and pixels. Aborts otherwise.
void SaveImageAndReadBack(const LoadedImage& image);

}  // namespace gv::fuzz
