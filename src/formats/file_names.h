#pragma once
#include <string>
#include <string_view>

namespace gv {

// The extension of a path without its dot, lower-cased ("" when none). Paths
// keep their case; only comparisons ignore it.
std::string LowerExtension(std::string_view path);

// Case-insensitive ASCII comparison, for extensions and keywords.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The true-colour images a texture can be made from: "png", "jpg", "jpeg",
// "tga", "bmp" (lower case, without the dot).
bool IsImageExtension(std::string_view extension);

}  // namespace gv
