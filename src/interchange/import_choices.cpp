/*
 * Converts the import dialog's options to and from the whole thousandths kept in the settings, and
 * parses the command-line spellings. Words that are zero or negative fall back to the default
 * scale and to no fitting.
 */
#include "interchange/import_choices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gv {

ImportOptions ImportOptionsOf(const ImportChoiceWords& words) {
    ImportOptions options;
    if (words.scaleMilli > 0) options.scale = words.scaleMilli / 1000.0;
    options.up = words.up == 1 ? UpAxis::Z : UpAxis::Y;
    options.fitSize = words.fitMilli > 0 ? words.fitMilli / 1000.0 : 0;
    return options;
}

ImportChoiceWords ImportChoiceWordsOf(const ImportOptions& options) {
    const auto milli = [](double value) {
        return static_cast<int32_t>(std::lround(std::clamp(value * 1000, 0.0, double(MAX_IMPORT_MILLI))));
    };
    // A scale never becomes 0, because ImportOptionsOf would read that as unset: 0.0004 rounds to
    // 0 and is kept as 1.
    return {std::max(1, milli(options.scale)), options.up == UpAxis::Z ? 1 : 0, milli(options.fitSize)};
}

std::optional<UpAxis> ParseUpAxis(const std::string& text) {
    if (text == "y" || text == "Y") return UpAxis::Y;
    if (text == "z" || text == "Z") return UpAxis::Z;
    return std::nullopt;
}

std::optional<double> ParsePositive(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // NaN passes both comparisons, so the finite test must stay.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0 || value > 1e6) return std::nullopt;
    return value;
}

}  // namespace gv
