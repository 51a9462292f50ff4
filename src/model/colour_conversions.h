#pragma once
#include <cstdint>

// The three colour forms: 24-bit 0x00RRGGBB (settings), the platform's
// 0x00BBGGRR (colour chooser) and the 15-bit material colour (5-5-5, red high).
namespace gv {

constexpr uint32_t SwapRedBlue(uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr uint32_t RgbToMaterialColor(uint32_t c) {
    return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F);
}

constexpr uint32_t ColorrefToMaterialColor(uint32_t c) { return RgbToMaterialColor(SwapRedBlue(c)); }

constexpr uint32_t MaterialColorToRgb(uint32_t m) {
    return ((m & 0x7C00) << 9) | ((m & 0x03E0) << 6) | ((m & 0x001F) << 3);
}

constexpr uint32_t MaterialColorToColorref(uint32_t m) { return SwapRedBlue(MaterialColorToRgb(m)); }

}  // namespace gv
