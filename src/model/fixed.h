#pragma once
#include <cstdint>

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
// (NaN gives 0) so that no out-of-range double is ever converted.
int32_t RoundToInt32(double value);

// Truncates toward zero with the same saturation.
int32_t TruncateToInt32(double value);

}  // namespace gv
