/*
 * Writes the selected vertices as lines of decimal text and reads such text back as new vertices.
 * Pasting goes from lines to fields to doubles to fixed-point values, collected in a temporary
 * list. A failure at any stage rejects the whole text, and the object is touched only once every
 * line has parsed and the total is known to fit.
 */
#include "edit/clipboard_text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "model/message_texts.h"

namespace gv {

namespace {

// value / 65536 is exact in double; printed like "%f".
void AppendCoordinate(std::string& out, Fixed16 value) {
    // The longest output, "-32768.000000", has 13 characters, so the conversion cannot run out of
    // room and its error code needs no check.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value / 65536.0, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

// The lines of text without their LF or CR LF, and without the empty lines
// and the zero byte a clipboard may leave at the end.
std::vector<std::string_view> LinesOf(std::string_view text) {
    // The header's count is compared with the number of lines, so a trailing blank line would make
    // good text fail. Blank lines in the middle stay and are rejected later as vertices without
    // fields.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Reads whitespace-separated fields of one line; false when another field
// or anything else is left over.
class Fields {
public:
    explicit Fields(std::string_view line) : rest(line) {}

    template <class Number>
    bool Read(Number& value) {
        SkipBlanks();
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (result.ec != std::errc{} || result.ptr == rest.data()) return false;
        rest.remove_prefix(static_cast<size_t>(result.ptr - rest.data()));
        // A number must end at a blank or the end of the line. Reading "3.5" as an int stops at
        // the point and fails here instead of yielding 3.
        return rest.empty() || rest.front() == ' ' || rest.front() == '\t';
    }

    bool AtEnd() {
        SkipBlanks();
        return rest.empty();
    }

private:
    void SkipBlanks() {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    }
    std::string_view rest;
};

// Object units to Fixed16, rounded so that Copy and Paste round-trip exactly.
std::optional<Fixed16> ToFixed(double value) {
    // Six decimals are off by at most 0.0000005, about 0.03 of a raw unit, so rounding restores
    // the value: raw 1 prints as 0.000015, which scales to 0.98 and rounds to 1.
    const double raw = std::nearbyint(value * 65536.0);
    // from_chars accepts "inf" and "nan", and casting an out-of-range double is undefined, so both
    // are refused before the cast.
    if (!std::isfinite(raw) || raw < -2147483648.0 || raw > 2147483647.0) return std::nullopt;
    return static_cast<Fixed16>(raw);
}

std::optional<std::vector<Vertex>> ParseVertices(std::string_view text) {
    const std::vector<std::string_view> lines = LinesOf(text);
    if (lines.empty()) return std::nullopt;
    Fields header(lines[0]);
    int count = 0;
    // The sign is tested before the cast to size_t, where a negative count would turn into a huge
    // one. A lone "0" is valid and gives an empty list.
    if (!header.Read(count) || !header.AtEnd() || count < 0 || static_cast<size_t>(count) != lines.size() - 1)
        return std::nullopt;
    std::vector<Vertex> vertices;
    vertices.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) {
        Fields fields(lines[i]);
        double x = 0, y = 0, z = 0;
        if (!fields.Read(x) || !fields.Read(y) || !fields.Read(z) || !fields.AtEnd()) return std::nullopt;
        const auto fx = ToFixed(x), fy = ToFixed(y), fz = ToFixed(z);
        if (!fx || !fy || !fz) return std::nullopt;
        vertices.push_back({*fx, *fy, *fz, 0, 0, 0});
    }
    return vertices;
}

}  // namespace

std::string CopyText(const ObjectRecord& object) {
    int selected = 0;
    for (uint32_t i = 0; i < object.vertexCount; ++i) selected += object.vertexSelected[i] != 0;
    std::string out = std::to_string(selected) + "\r\n";
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        if (!object.vertexSelected[i]) continue;
        const Vertex& v = object.vertices[i];
        AppendCoordinate(out, v.x);
        out += ' ';
        AppendCoordinate(out, v.y);
        out += ' ';
        AppendCoordinate(out, v.z);
        out += "\r\n";
    }
    return out;
}

PasteResult PasteText(ObjectRecord& object, std::string_view text, Messages& messages) {
    const std::optional<std::vector<Vertex>> vertices = ParseVertices(text);
    if (!vertices) return PasteResult::NotVertexText;
    // A count of 0 returns here, before the old selection is cleared.
    if (vertices->empty()) return PasteResult::Pasted;
    if (object.vertexCount + vertices->size() > MAX_VERTICES) {
        messages.ShowMessage(text::TOO_MANY_VERTICES);
        return PasteResult::TooManyVertices;
    }
    std::fill(object.vertexSelected.begin(), object.vertexSelected.begin() + object.vertexCount, 0);
    for (const Vertex& vertex : *vertices) {
        object.vertices[object.vertexCount] = vertex;
        // Both flags are set explicitly, so nothing depends on what the slot held before.
        object.vertexSelected[object.vertexCount] = 1;
        object.vertexHidden[object.vertexCount] = 0;
        ++object.vertexCount;
    }
    return PasteResult::Pasted;
}

}  // namespace gv
