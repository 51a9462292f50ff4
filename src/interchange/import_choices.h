#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "interchange/model_conversion.h"

namespace gv {

// The import dialog's choices as the settings keep them: "Import_Scale" and
// "Import_Fit" in thousandths (fit 0: off), "Import_Up" 0 for Y, 1 for Z.
struct ImportChoiceWords {
    int32_t scaleMilli = 1000;
    int32_t up = 0;
    int32_t fitMilli = 0;
};
inline constexpr int32_t MAX_IMPORT_MILLI = 1'000'000'000;

ImportOptions ImportOptionsOf(const ImportChoiceWords& words);
ImportChoiceWords ImportChoiceWordsOf(const ImportOptions& options);

// "y"/"z" (either case) for --import-up; a positive number for --import-scale.
std::optional<UpAxis> ParseUpAxis(const std::string& text);
std::optional<double> ParsePositive(const std::string& text);

}  // namespace gv
