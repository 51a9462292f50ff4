/*
 * Writes one image with two encoders in turn, decodes each result into a fresh image and requires
 * an OK status and the same size, palette and pixels, so a loss in either format aborts the run.
 */
#include "texture_after_read.h"

#include "fuzz_require.h"
#include "texture/bmx_format.h"
#include "texture/pcx_format.h"

namespace gv::fuzz {

namespace {

template <class Decoder>
void RequireReadBack(const std::vector<uint8_t>& saved, Decoder decode, const LoadedImage& image) {
    LoadedImage back;
    Require(decode(saved, back) == ImageReadStatus::OK);
    Require(back.width == image.width && back.height == image.height);
    Require(back.palette == image.palette && back.pixels == image.pixels);
}

}  // namespace

void SaveImageAndReadBack(const LoadedImage& image) {
    RequireReadBack(EncodePcx(image), DecodePcx, image);
    RequireReadBack(EncodeBmx(image), DecodeBmx, image);
}

}  // namespace gv::fuzz
