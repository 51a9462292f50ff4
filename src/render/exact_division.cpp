#include "render/exact_division.h"

#include <bit>

namespace gv {

// With L = ceil(log2 d), k = 31 + L and m = ceil(2^k / d), the excess
// e = m * d - 2^k is below d <= 2^L. For 0 <= n <= 2^31,
// n * m / 2^k = n / d + n * e / (d * 2^k), and n * e < 2^31 * 2^L = 2^k keeps
// the added term below 1 / d: it never carries n / d past the next integer,
// so floor(n * m / 2^k) = floor(n / d). Since d > 2^(L-1), m <= 2^32.
Reciprocal MakeReciprocal(uint32_t divisor) {
    const uint32_t log2Ceiling = divisor <= 1 ? 0 : 32 - static_cast<uint32_t>(std::countl_zero(divisor - 1));
    const uint32_t shift = 31 + log2Ceiling;
    const uint64_t multiplier = ((uint64_t{1} << shift) + divisor - 1) / divisor;
    return {multiplier, shift};
}

}  // namespace gv
