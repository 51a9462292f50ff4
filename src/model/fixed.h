#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace gv {

// Signed 32-bit fixed point with 16 fraction bits; FIXED_ONE is 1.0.
using Fixed16 = int32_t;
inline constexpr Fixed16 FIXED_ONE = 65536;

// Three signed 32-bit integers, Fixed16 or plain as the caller decides.
struct Vec3Fix {
    int32_t x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3Fix&, const Vec3Fix&) = default;
};

// 32-bit wrap-around arithmetic without signed overflow.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Rounds to the nearest integer, ties to even, saturating at the int32 range
// (NaN gives 0) so that no out-of-range double is ever converted. Inline:
// the renderer converts several values per vertex.
inline int32_t RoundToInt32(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded > -2147483648.0 && rounded < 2147483647.0) return static_cast<int32_t>(rounded);
    if (std::isnan(rounded)) return 0;
    return rounded > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// Truncates toward zero with the same saturation (the conversion itself
// truncates inside the range).
inline int32_t TruncateToInt32(double value) {
    if (value > -2147483648.0 && value < 2147483647.0) return static_cast<int32_t>(value);
    if (std::isnan(value)) return 0;
    return value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace gv
