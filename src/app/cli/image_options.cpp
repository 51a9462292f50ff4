/*
 * Reads the palette and dither options out of a mixed argument list, passing over the rest, and
 * tells which arguments belong to them.
 */
#include "app/cli/image_options.h"

namespace gv {

std::optional<PalettiseOptions> ParsePalettiseOptions(std::span<const std::string> args, std::ostream& err) {
    PalettiseOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dither") options.dither = true;
        if (args[i] != "--palette") continue;
        // Taking the value moves i past it, so "--palette --dither" fails on the value "--dither"
        // and does not turn dithering on.
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        if (value != "keep" && value != "new") {
            err << "--palette takes keep or new\n";
            return std::nullopt;
        }
        options.palette = value == "keep" ? PaletteChoice::KEEP : PaletteChoice::NEW;
    }
    return options;
}

bool IsPalettiseArgument(std::span<const std::string> args, size_t index) {
    return args[index] == "--dither" || args[index] == "--palette" || (index > 0 && args[index - 1] == "--palette");
}

}  // namespace gv
