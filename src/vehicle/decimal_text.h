#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/fixed.h"

namespace gv {

// The longest line the side-file readers keep (a 300-byte buffer); the rest
// of a longer line is dropped, never read as a line of its own.
inline constexpr size_t MAX_SIDE_LINE = 299;

std::string_view AsText(std::span<const uint8_t> bytes);

// Lines of a text, ended by LF (a CR before it is white space to the fields).
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest(text) {}
    // The next line cut to MAX_SIDE_LINE characters; false at the end.
    bool Next(std::string_view& line);

private:
    std::string_view rest;
};

// Reads numbers one after another as scanf does: white space (line ends
// included) before each field is skipped, and a field ends where its
// characters end. A field that does not parse or does not fit fails.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : rest(text) {}
    bool Int(int32_t& out);
    // A decimal converted to Fixed16, times 65536 truncated toward zero;
    // infinities and NaN fail.
    bool Fixed(Fixed16& out);

private:
    void SkipSpace();
    std::string_view rest;
};

// The decimal of a Fixed16 with `decimals` places, or more where those would
// not read back as the same value, so saved files lose nothing.
std::string FixedDecimal(Fixed16 value, int decimals);

}  // namespace gv
