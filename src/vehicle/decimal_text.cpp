/*
 * Cuts text into lines and numbers, and prints Fixed16 values as decimals. TextLines and
 * FieldScanner each hold a view of the text not yet consumed and shorten it from the front; they
 * own no characters, so the text must outlive them. FixedOf serves both reading and printing,
 * which lets FixedDecimal test that its output reads back as the same value.
 */
#include "vehicle/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace gv {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The converters do not take the plus sign scanf allows.
const char* SkipPlus(const char* first, const char* last) {
    // A plus that stands alone or before a minus is left in place, so "+-5" fails to parse instead
    // of reading as -5.
    return (first != last && *first == '+' && first + 1 != last && first[1] != '-') ? first + 1 : first;
}

Fixed16 FixedOf(double value) { return TruncateToInt32(value * 65536.0); }

bool ParseDecimal(std::string_view text, double& out) {
    const char* first = SkipPlus(text.data(), text.data() + text.size());
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), out);
    return error == std::errc() && end != first;
}

}  // namespace

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool TextLines::Next(std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    const std::string_view whole = rest.substr(0, end);
    // A last line without LF gives npos, and npos + 1 would wrap to 0 and return the same line
    // forever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    line = whole.substr(0, MAX_SIDE_LINE);
    return true;
}

void FieldScanner::SkipSpace() {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
}

bool FieldScanner::Int(int32_t& out) {
    SkipSpace();
    const char* last = rest.data() + rest.size();
    const char* first = SkipPlus(rest.data(), last);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) return false;
    // Counted from the start of rest, so a skipped plus is consumed with the digits.
    rest.remove_prefix(size_t(end - rest.data()));
    out = value;
    return true;
}

bool FieldScanner::Fixed(Fixed16& out) {
    SkipSpace();
    const char* last = rest.data() + rest.size();
    const char* first = SkipPlus(rest.data(), last);
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first || !std::isfinite(value)) return false;
    rest.remove_prefix(size_t(end - rest.data()));
    out = FixedOf(value);
    return true;
}

std::string FixedDecimal(Fixed16 value, int decimals) {
    // value / 65536 is exact in a double and has at most 16 decimal places.
    const double exact = value / 65536.0;
    char buffer[64];
    // Value 1 with 2 decimals prints 0.00, which reads back as 0; at 5 places 0.00002 times 65536
    // is 1.31 and truncates to 1, so the loop ends there.
    for (int places = decimals;; ++places) {
        std::snprintf(buffer, sizeof buffer, "%.*f", places, exact);
        double back = 0;
        if (places >= 16 || (ParseDecimal(buffer, back) && FixedOf(back) == value)) return buffer;
    }
}

}  // namespace gv
