/*
 * Walks a text buffer with one forward-moving position that the read methods share, so their calls
 * must follow the order of the fields in the text. Integer reads go through ReadInteger, which
 * parses at 64 bits, and are then cut to 32; float and double reads share the ReadNumber template
 * in the header. A failed number read leaves the position just after the white space, so another
 * kind of read can be tried there.
 */
#include "formats/text_cursor.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gv {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string_view> TextCursor::ReadLine() {
    if (position >= data.size()) return std::nullopt;
    const size_t feed = data.find('\n', position);
    const size_t end = feed == std::string_view::npos ? data.size() : feed + 1;
    // The view is cut to MAX_LINE but the position still moves past the feed: a 200-character line
    // yields its first 149 characters, without a line feed, and the next call starts on the
    // following line.
    std::string_view line = data.substr(position, std::min(end - position, MAX_LINE));
    position = end;
    return line;
}

void TextCursor::SkipSpace() {
    while (position < data.size() && IsSpace(data[position])) ++position;
}

bool TextCursor::AtEnd() {
    SkipSpace();
    return position >= data.size();
}

// strtol-like: saturates at 64 bits; the callers keep the low 32 bits.
bool TextCursor::ReadInteger(int64_t& out) {
    SkipSpace();
    // Parsing runs on a local index, so a lone sign or a non-digit returns false with the sign
    // still unread.
    size_t at = position;
    bool negative = false;
    if (at < data.size() && (data[at] == '+' || data[at] == '-')) negative = data[at++] == '-';
    if (at >= data.size() || !IsDigit(data[at])) return false;
    uint64_t value = 0;
    bool saturated = false;
    for (; at < data.size() && IsDigit(data[at]); ++at) {
        const uint64_t digit = uint64_t(data[at] - '0');
        // Tests value * 10 + digit against the 64-bit maximum without computing it, since the
        // product itself could wrap. Digits after saturation are still consumed, which leaves the
        // position behind the whole number.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) saturated = true;
        if (!saturated) value = value * 10 + digit;
    }
    if (saturated) value = std::numeric_limits<uint64_t>::max();
    out = static_cast<int64_t>(negative ? 0 - value : value);
    position = at;
    return true;
}

bool TextCursor::ReadU32(uint32_t& out) {
    int64_t value;
    if (!ReadInteger(value)) return false;
    // Keeps the low 32 bits, so "-1" reads as 4294967295.
    out = static_cast<uint32_t>(value);
    return true;
}

bool TextCursor::ReadI32(int32_t& out) {
    int64_t value;
    if (!ReadInteger(value)) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

bool TextCursor::ReadDigit(uint32_t& out) {
    SkipSpace();
    if (position >= data.size() || !IsDigit(data[position])) return false;
    out = uint32_t(data[position++] - '0');
    return true;
}

bool TextCursor::ReadDouble(double& out) { return ReadNumber(out); }

bool TextCursor::ReadFloat(float& out) { return ReadNumber(out); }

bool TextCursor::ReadWord(std::string_view& out, size_t maxLength) {
    SkipSpace();
    const size_t start = position;
    while (position < data.size() && !IsSpace(data[position]) && position - start < maxLength) ++position;
    if (position == start) return false;
    out = data.substr(start, position - start);
    return true;
}

// On a mismatch the position stays at the character that differed, after whatever did match; a
// caller that wants to retry has to save Position() first and go back with SeekTo().
bool TextCursor::Literal(std::string_view pattern) {
    for (char c : pattern) {
        if (IsSpace(c)) {
            SkipSpace();
            continue;
        }
        if (position >= data.size() || data[position] != c) return false;
        ++position;
    }
    return true;
}

}  // namespace gv
