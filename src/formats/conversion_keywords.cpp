#include "formats/conversion_keywords.h"

#include <cctype>

#include "formats/file_names.h"

namespace gv {

namespace {

struct KeywordName {
    const char* text;
    ConversionKeyword keyword;
};

constexpr KeywordName KEYWORDS[] = {
    {"2geo", ConversionKeyword::TO_GEO},
    {"2obx", ConversionKeyword::TO_OBX},
    {"2pcx", ConversionKeyword::TO_PCX},
    {"2bmx", ConversionKeyword::TO_BMX},
    {"2glb", ConversionKeyword::TO_GLB},
    {"2obj", ConversionKeyword::TO_OBJ},
    {"2png", ConversionKeyword::TO_PNG},
};

// Letters, digits and the usual name and path characters would make a file
// whose name merely begins with a keyword look like a conversion.
bool IsSeparator(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::isspace(byte) || byte >= 0x80) return false;
    return c != '.' && c != '_' && c != '-' && c != '/' && c != '\\' && c != '~';
}

}  // namespace

std::optional<ConversionRequest> ParseConversionKeyword(std::string_view argument) {
    for (const KeywordName& name : KEYWORDS) {
        const std::string_view keyword = name.text;
        if (!StartsWithIgnoringCase(argument, keyword)) continue;
        if (argument.size() == keyword.size()) return ConversionRequest{name.keyword, {}};
        if (!IsSeparator(argument[keyword.size()])) return std::nullopt;
        return ConversionRequest{name.keyword, std::string(argument.substr(keyword.size() + 1))};
    }
    return std::nullopt;
}

}  // namespace gv
