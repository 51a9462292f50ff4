#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace gv {

// Limits of every texture: at most 16384 × 16384 texels, and at most 32767 on
// a side so that the texture view's 16.16 edges fit in 32 bits.
inline constexpr int64_t MAX_TEXTURE_TEXELS = int64_t{16384} * 16384;
inline constexpr int64_t MAX_TEXTURE_SIDE = 32767;

constexpr bool IsTextureSizeValid(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MAX_TEXTURE_SIDE && height <= MAX_TEXTURE_SIDE &&
           width * height <= MAX_TEXTURE_TEXELS;
}

// The image a texture reader fills and a texture writer writes.
struct LoadedImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t paletteKind = 1;  // 0 when the PCX reader made a grey ramp
    std::array<uint8_t, 768> palette{};
    std::vector<uint8_t> pixels;  // width × height palette indices, row 0 first
};

// Why a texture reader refused its data.
enum class ImageReadStatus {
    OK,
    UNSUPPORTED,  // a PCX not of 8 bits per pixel, a BMX of a format other than 1
    BAD_SIZE,     // width or height outside the texture limits
    TRUNCATED,    // shorter than the header, a BMX shorter than its pixels, a PCX whose rows or palette are cut
};

}  // namespace gv
