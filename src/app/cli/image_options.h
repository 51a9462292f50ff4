#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "interchange/image_palettising.h"

namespace gv {

// --palette keep|new and --dither among a conversion run's arguments (the
// palette is new and nothing is dithered unless they say otherwise);
// nothing, after a message, for a --palette without one of its two values.
std::optional<PalettiseOptions> ParsePalettiseOptions(std::span<const std::string> args, std::ostream& err);

// Whether the argument is one of those options or the value after --palette.
bool IsPalettiseArgument(std::span<const std::string> args, size_t index);

}  // namespace gv
