// Feeds arbitrary bytes to the BMX reader; it must never read outside them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/bmx_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gv::LoadedImage image;
    if (gv::DecodeBmx(std::span(data, size), image) == gv::ImageReadStatus::OK &&
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        __builtin_trap();
    return 0;
}
