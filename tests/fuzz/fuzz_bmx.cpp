// Feeds arbitrary bytes to the BMX reader; it must never read outside them,
// and what it read must survive a save in either texture format.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_require.h"
#include "texture/bmx_format.h"
#include "texture_after_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::LoadedImage image;
    if (gv::DecodeBmx(std::span(data, size), image) != gv::ImageReadStatus::OK) return 0;
    gv::fuzz::Require(image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    gv::fuzz::SaveImageAndReadBack(image);
    return 0;
}
