#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/fixed.h"

// How dialog fields show and read numbers. All of it ignores the locale, so a
// decimal point is a point whatever the user's language.
namespace gv {

// "%.3f" of value / 65536.
std::string DecimalText(Fixed16 value);
// "%.3f" of a plain number.
std::string DecimalText(double value);

// The leading decimal number of a text, as "%f" reads it: white space and a
// sign may come first, anything after the number is ignored. Nothing when
// the text does not start with a number (infinities and NaN included).
std::optional<double> LeadingDecimal(std::string_view text);
// The leading decimal times 65536, truncated toward zero (saturating).
std::optional<Fixed16> LeadingFixed(std::string_view text);

// A whole field holding a signed or an unsigned decimal integer, white space
// around it allowed; nothing for anything else or a value past 32 bits.
std::optional<int32_t> FieldInteger(std::string_view text);
std::optional<uint32_t> FieldUnsigned(std::string_view text);

// A shift of the integer field's value into or out of a fixed-point place
// without signed overflow: value << bits in 32-bit wrap-around.
constexpr int32_t ShiftUp(int32_t value, int bits) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << bits);
}

}  // namespace gv
