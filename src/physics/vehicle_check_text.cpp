/*
 * Turns lists of indices and numeric values into short text.
 */
#include "physics/vehicle_check_text.h"

#include <cmath>
#include <cstdio>

namespace gv {

namespace {

constexpr size_t MAX_NAMED = 8;

}  // namespace

// An empty list gives the plural alone; past eight indices none counts as last, so commas run
// through the eighth.
std::string NamedList(const char* singular, const char* plural, const std::vector<int32_t>& indices) {
    if (indices.size() == 1) return std::string(singular) + " " + std::to_string(indices[0]);
    std::string text = plural;
    const size_t shown = std::min(indices.size(), MAX_NAMED);
    for (size_t i = 0; i < shown; ++i) {
        const bool last = i + 1 == shown && shown == indices.size();
        text += i == 0 ? " " : last ? " and " : ", ";
        text += std::to_string(indices[i]);
    }
    if (shown < indices.size()) text += " and " + std::to_string(indices.size() - shown) + " more";
    return text;
}

// 98304 / 65536 is 1.5, printed as "1.500" and trimmed to "1.5".
std::string FixedText(int64_t fixed) { return RatioText(static_cast<double>(fixed) / 65536.0); }

std::string RatioText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // -0.0001 prints as "-0.000" and trims to "-0".
    return text == "-0" ? "0" : text;
}

}  // namespace gv
