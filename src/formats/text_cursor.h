#pragma once
#include <charconv>
#include <system_error>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gv {

// The white space that separates the fields of a text file.
bool IsSpace(char c);

// Reads text as the C library's line and scanf-style readers do, but never
// past its data and independently of the locale. Number reads skip white
// space (line ends included) first; on failure they consume nothing but the
// white space and leave the output alone.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : data(text) {}

    // Lines are held in a 150-byte buffer: a line keeps at most this many
    // characters and the rest of an over-long line is dropped.
    static constexpr size_t MAX_LINE = 149;

    // The rest of the current line, its line feed included; nothing at the end.
    std::optional<std::string_view> ReadLine();

    // "%u": optional sign and decimal digits, wrapping to 32 bits.
    bool ReadU32(uint32_t& out);
    // "%d": the same, signed.
    bool ReadI32(int32_t& out);
    // "%1u": a single digit.
    bool ReadDigit(uint32_t& out);
    // "%f" into a float, or at double precision.
    bool ReadFloat(float& out);
    bool ReadDouble(double& out);
    // "%Ns": up to maxLength characters that are not white space.
    bool ReadWord(std::string_view& out, size_t maxLength);
    // A scanf literal: white space in the pattern matches any run of white
    // space (none included); other characters must match exactly.
    bool Literal(std::string_view pattern);

    // True when only white space is left.
    bool AtEnd();
    size_t Position() const { return position; }
    // Back to a position taken from Position().
    void SeekTo(size_t at) { position = at < data.size() ? at : data.size(); }

private:
    void SkipSpace();
    // A decimal number as from_chars reads it (a leading '+' allowed); one out
    // of the type's range reads as 0.
    template <class Number>
    bool ReadNumber(Number& out) {
        SkipSpace();
        size_t at = position;
        if (at < data.size() && data[at] == '+') ++at;
        Number value = 0;
        const auto [end, error] = std::from_chars(data.data() + at, data.data() + data.size(), value);
        if (error == std::errc::invalid_argument) return false;
        if (error == std::errc::result_out_of_range) value = 0;
        out = value;
        position = size_t(end - data.data());
        return true;
    }
    bool ReadInteger(int64_t& out);
    std::string_view data;
    size_t position = 0;
};

}  // namespace gv
