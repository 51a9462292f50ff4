#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gv {

enum class ConversionKeyword {
    TO_GEO, TO_OBX, TO_PCX, TO_BMX,
    // Written beside the file, under its name with the new extension.
    TO_GLB, TO_OBJ, TO_PNG,
};

struct ConversionRequest {
    ConversionKeyword keyword;
    std::string path;  // as given; may be empty
};

// "<keyword><separator><path>" at the start of an argument: the keyword
// ("2geo", "2obx", "2pcx", "2bmx", "2glb", "2obj", "2png") in any case, then one separator that
// cannot be part of a file name ("2geo:car.obx", "2obx=car.geo"), then the
// path with its case kept. A keyword alone names the empty path. Anything
// else, "2geometry.geo" or "parts/2obx:x" included, is no conversion.
std::optional<ConversionRequest> ParseConversionKeyword(std::string_view argument);

}  // namespace gv
