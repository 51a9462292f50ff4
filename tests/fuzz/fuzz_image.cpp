// Feeds arbitrary bytes to the image decoders as each kind; a decoded image
// must have the size it claims, and its palettised texture, made with a new
// palette and with a kept one dithered, must survive a save in either
// texture format. Sizes are capped so that a claimed giant stays cheap.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_require.h"
#include "interchange/image_palettising.h"
#include "interchange/image_reading.h"
#include "texture/texture_image.h"
#include "texture_after_read.h"

namespace {

constexpr int64_t MAX_FUZZ_TEXELS = 1 << 16;

void Check(const gv::TrueColourImage& image, const gv::PalettiseOptions& options) {
    const gv::LoadedImage texture = gv::PalettiseImage(image, options, gv::DefaultPalette());
    gv::fuzz::Require(texture.pixels.size() == size_t(image.width) * size_t(image.height));
    gv::fuzz::SaveImageAndReadBack(texture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (gv::ImageFileKind kind :
         {gv::ImageFileKind::PNG, gv::ImageFileKind::JPEG, gv::ImageFileKind::TGA, gv::ImageFileKind::BMP}) {
        gv::TrueColourImage image;
        if (gv::DecodeImage(std::span(data, size), kind, image, MAX_FUZZ_TEXELS) != gv::ImageDecodeStatus::OK)
            continue;
        gv::fuzz::Require(image.rgba.size() == size_t(image.width) * size_t(image.height) * 4);
        Check(image, {gv::PaletteChoice::NEW, false});
        Check(image, {gv::PaletteChoice::KEEP, true});
    }
    return 0;
}
