#pragma once
#include <array>
#include <cstdint>

#include "interchange/true_colour_image.h"
#include "texture/loaded_image.h"

namespace gv {

// How a true-colour image becomes a palettised texture: with the palette of
// the current texture (every one of its 256 entries may be chosen) or with a
// palette made for the image; Floyd–Steinberg dithering or not.
enum class PaletteChoice { KEEP, NEW };

struct PalettiseOptions {
    PaletteChoice palette = PaletteChoice::NEW;
    bool dither = false;
};

// The texture of the image's size and pixels. `current` is used only by KEEP.
LoadedImage PalettiseImage(const TrueColourImage& image, const PalettiseOptions& options,
                           const std::array<uint8_t, 768>& current);

}  // namespace gv
