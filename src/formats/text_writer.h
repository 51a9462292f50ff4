#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

// Builds the text of the text formats with the printf conversions they are
// written with, independently of the locale.
class TextWriter {
public:
    void Text(std::string_view text) { out += text; }
    void Char(char c) { out += c; }
    // "%u", "%d", "%ld"
    void Unsigned(uint64_t value) { out += std::to_string(value); }
    void Signed(int64_t value) { out += std::to_string(value); }
    // "%.Nf", or "%W.Nf" with a width: rounded to N decimals, padded on the left.
    void Fixed(double value, int decimals, int width = 0);

    std::string out;
};

}  // namespace gv
