/*
 * Writes file summaries as JSON that stays valid even when a file name is not UTF-8. JsonString
 * walks the bytes, asks SequenceLength what starts at each position, and then copies, escapes or
 * replaces it. PrintSummariesJson sends keys, texts and part names through it and writes the
 * numbers bare.
 */
#include "app/cli/info_json.h"

#include <cstdio>

namespace gv {

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong forms, no
// surrogates, nothing past U+10FFFF.
size_t SequenceLength(const std::string& s, size_t at) {
    // A position past the end reads as 0, which lies in no continuation range, so a sequence cut
    // off by the end of the string is refused without reading outside it.
    const auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = byte(at);
    const auto follows = [&](size_t i, unsigned low, unsigned high) { return byte(i) >= low && byte(i) <= high; };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return follows(at + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte carries the limits: E0 80 80 would be an overlong form, so E0 needs at
        // least A0, and ED A0 80 would be the surrogate U+D800, so ED stops at 9F.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) && follows(at + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

void Escaped(std::string& json, unsigned code) {
    // Six characters and the terminator fit for codes up to 0xFFFF, the range of four hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    json += text;
}

void AppendAscii(std::string& json, char c) {
    switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                Escaped(json, static_cast<unsigned char>(c));
            } else {
                json += c;
            }
    }
}

struct ValueJson {
    std::ostream& out;
    void operator()(const std::string& text) const { out << JsonString(text); }
    void operator()(int64_t number) const { out << number; }
    void operator()(const Breakdown& breakdown) const {
        out << "{\"count\": " << breakdown.count;
        for (const auto& [name, count] : breakdown.parts) out << ", " << JsonString(name) << ": " << count;
        out << '}';
    }
};

}  // namespace

std::string JsonString(const std::string& bytes) {
    std::string json = "\"";
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceLength(bytes, at);
        if (length == 1) {
            AppendAscii(json, bytes[at]);
        } else if (length > 1) {
            json.append(bytes, at, length);
        } else {
            Escaped(json, 0xDC00 + static_cast<unsigned char>(bytes[at]));
        }
        at += length ? length : 1;
    }
    return json + "\"";
}

void PrintSummariesJson(std::span<const FileSummary> summaries, std::ostream& out) {
    out << '[';
    for (size_t i = 0; i < summaries.size(); ++i) {
        out << (i ? ",\n " : "\n ") << '{';
        for (size_t f = 0; f < summaries[i].size(); ++f) {
            out << (f ? ", " : "") << JsonString(summaries[i][f].key) << ": ";
            std::visit(ValueJson{out}, summaries[i][f].value);
        }
        out << '}';
    }
    out << (summaries.empty() ? "]\n" : "\n]\n");
}

}  // namespace gv
