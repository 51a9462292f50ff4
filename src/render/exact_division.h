#pragma once
#include <cstdint>

namespace gv {

// Division by a fixed positive divisor as a multiplication: the same quotient,
// truncated toward zero, as the 32-bit `/` for every int32 numerator.
struct Reciprocal {
    uint64_t multiplier = 0;  // ceil(2^shift / divisor), at most 2^32
    uint32_t shift = 0;       // 31 + ceil(log2 divisor)
};

// divisor >= 1.
Reciprocal MakeReciprocal(uint32_t divisor);

inline int32_t Divide(int32_t numerator, const Reciprocal& reciprocal) {
    // |numerator| <= 2^31 and multiplier <= 2^32, so the product fits in 64 bits.
    const uint32_t sign = static_cast<uint32_t>(numerator >> 31);  // 0 or all ones
    const uint32_t magnitude = (static_cast<uint32_t>(numerator) ^ sign) - sign;
    const uint32_t quotient =
        static_cast<uint32_t>((static_cast<uint64_t>(magnitude) * reciprocal.multiplier) >> reciprocal.shift);
    return static_cast<int32_t>((quotient ^ sign) - sign);
}

}  // namespace gv
