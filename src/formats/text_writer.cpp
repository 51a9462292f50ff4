#include "formats/text_writer.h"

#include <charconv>

namespace gv {

void TextWriter::Fixed(double value, int decimals, int width) {
    // Enough for every float and 32-bit word the formats print, and far more.
    char digits[400];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    const std::string_view text = error == std::errc() ? std::string_view(digits, size_t(end - digits)) : "0";
    if (width > int(text.size())) out.append(size_t(width) - text.size(), ' ');
    out += text;
}

}  // namespace gv
