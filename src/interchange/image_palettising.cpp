/*
 * Reduces a true-colour image to palette indices by matching its pixels with palette entries in
 * the Oklab colour space.
 */
#include "interchange/image_palettising.h"

#include "interchange/colour_space.h"
#include "interchange/new_palette.h"
#include "interchange/palette_mapping.h"

namespace gv {

LoadedImage PalettiseImage(const TrueColourImage& image, const PalettiseOptions& options,
                           const std::array<uint8_t, 768>& current) {
    const std::vector<Oklab> pixels = OklabPixels(image);
    LoadedImage texture;
    texture.width = image.width;
    texture.height = image.height;
    int entries = 256;
    if (options.palette == PaletteChoice::KEEP) {
        texture.palette = current;
    } else {
        const NewPalette made = MakePalette(image, pixels);
        texture.palette = made.palette;
        // Only the entries made are offered to the mapping, and at least one, so that a count of 0
        // still leaves an entry to choose.
        entries = std::max(made.count, 1);
    }
    texture.pixels = MapToPalette(pixels, image.width, OklabPalette(texture.palette, entries), options.dither);
    return texture;
}

}  // namespace gv
