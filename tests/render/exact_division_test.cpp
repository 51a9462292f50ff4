#include "render/exact_division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace gv {
namespace {

constexpr int32_t MIN = std::numeric_limits<int32_t>::min(), MAX = std::numeric_limits<int32_t>::max();

// Counts the numerators whose quotient differs from `/`.
int Mismatches(uint32_t divisor, int32_t numerator, int& checked) {
    const Reciprocal reciprocal = MakeReciprocal(divisor);
    ++checked;
    const int64_t expected = static_cast<int64_t>(numerator) / static_cast<int64_t>(divisor);
    return Divide(numerator, reciprocal) != expected ? 1 : 0;
}

// The multiplication is least exact just below a multiple of the divisor and
// for the largest magnitudes, so every divisor a span or edge length can
// take is checked at both ends of the range, around the multiples there and
// near zero, and at spread numerators in between.
TEST(ExactDivision, MatchesTruncatingDivisionForEveryLengthAndSign) {
    int mismatches = 0, checked = 0;
    uint32_t spread = 0x9E3779B9u;
    for (uint32_t d = 1; d <= 65536; ++d) {
        const int64_t top = MAX / static_cast<int64_t>(d);
        for (const int64_t k : {int64_t{0}, int64_t{1}, int64_t{2}, top - 2, top - 1, top, top + 1}) {
            for (const int64_t offset : {int64_t{-1}, int64_t{0}, int64_t{1}}) {
                const int64_t n = k * d + offset;
                if (n > MAX || -n < MIN) continue;
                mismatches += Mismatches(d, static_cast<int32_t>(n), checked);
                mismatches += Mismatches(d, static_cast<int32_t>(-n), checked);
            }
        }
        mismatches += Mismatches(d, MIN, checked) + Mismatches(d, MIN + 1, checked) + Mismatches(d, MAX, checked);
        for (int i = 0; i < 16; ++i) {
            spread = spread * 1664525u + 1013904223u;
            mismatches += Mismatches(d, static_cast<int32_t>(spread), checked);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << checked;
}

TEST(ExactDivision, HoldsForDivisorsUpToTheFullWidth) {
    int mismatches = 0, checked = 0;
    for (const uint32_t d : {65537u, 1u << 20, (1u << 31) - 1, 1u << 31, (1u << 31) + 1, 0xFFFFFFFFu}) {
        for (const int32_t n : {MIN, MIN + 1, -static_cast<int32_t>(d / 2), -1, 0, 1, MAX - 1, MAX}) {
            mismatches += Mismatches(d, n, checked);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << checked;
}

}  // namespace
}  // namespace gv
