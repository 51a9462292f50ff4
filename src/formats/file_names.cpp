/*
 * Compares names and extensions without regard to case, one byte at a time.
 */
#include "formats/file_names.h"

#include <cctype>

namespace gv {

namespace {

// The cast matters: std::tolower is undefined for negative values other than EOF, which a signed
// char can give.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string LowerExtension(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "parts.d/car" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = Lower(c);
    return extension;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Expects lower case without the dot, as LowerExtension returns it.
bool IsImageExtension(std::string_view extension) {
    return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "tga" ||
           extension == "bmp";
}

}  // namespace gv
