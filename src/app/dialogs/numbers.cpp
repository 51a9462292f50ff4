/*
 * Converts between numbers and the text of dialog fields. There are two ways of reading: the
 * leading readers take a number from the start of a text and ignore the rest, while the
 * whole-field readers refuse a text with anything but one integer in it. Both return nothing on
 * failure instead of zero, so each caller decides whether to keep an old value or use a default.
 */
#include "app/dialogs/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace gv {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class Int>
std::optional<Int> WholeInteger(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus sign but no plus sign; one sign at most.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    const bool minus = !text.empty() && text.front() == '-';
    // Refuses what is left after one plus sign if it is empty or has another sign, as in "+-5" or
    // "++5". An unsigned field refuses any minus sign, even "-0".
    if (text.empty() || text.front() == '+' || (minus && (plus || std::is_unsigned_v<Int>))) return std::nullopt;
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the trimmed text: " 12 " gives 12, but "12a" and "1.5" give
    // nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string DecimalText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (error != std::errc{}) return "0.000";
    return std::string(buffer, end);
}

// 65536 stands for 1.0, so 98304 shows as "1.500".
std::string DecimalText(Fixed16 value) { return DecimalText(value * (1.0 / 65536.0)); }

std::optional<double> LeadingDecimal(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits and a point start a number here: from_chars would also
    // take "inf", "nan" and a second sign.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but zero.
        const std::string_view number(text.data(), static_cast<size_t>(end - text.data()));
        // from_chars leaves value untouched when the number is out of range, so the sign of the
        // exponent decides: "1e-999" becomes 0 and "1e999" infinity.
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
        return negative ? -value : value;
    }
    if (error != std::errc{}) return std::nullopt;
    return negative ? -value : value;
}

std::optional<Fixed16> LeadingFixed(std::string_view text) {
    const auto value = LeadingDecimal(text);
    if (!value) return std::nullopt;
    // "1.5" gives 98304; an infinity from LeadingDecimal also passes through here, so the
    // conversion has to saturate.
    return TruncateToInt32(*value * 65536.0);
}

std::optional<int32_t> FieldInteger(std::string_view text) { return WholeInteger<int32_t>(text); }
std::optional<uint32_t> FieldUnsigned(std::string_view text) { return WholeInteger<uint32_t>(text); }

}  // namespace gv
