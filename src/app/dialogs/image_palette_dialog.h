#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "interchange/image_palettising.h"
#include "interchange/true_colour_image.h"

namespace gv {

struct Shell;

// Asks how an image becomes the texture: "Keep the current palette" or "A
// new palette", dithering or not, with a preview of the result that follows
// the choices. Nothing when cancelled.
std::optional<PalettiseOptions> AskPalettiseOptions(Shell& shell, const TrueColourImage& image,
                                                    const std::array<uint8_t, 768>& current);

// The preview: the image scaled down to fit `size` × `size` (never up) and
// palettised as the options say, as 0x00RRGGBB pixels.
struct PalettePreview {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
PalettePreview PreviewPalettising(const TrueColourImage& image, const PalettiseOptions& options,
                                  const std::array<uint8_t, 768>& current, int size);

}  // namespace gv
