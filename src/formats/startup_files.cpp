/*
 * Sorts the command line into at most one object, one texture and one vehicle path in a single
 * pass, with two flags that carry over from one argument to the next.
 */
#include "formats/startup_files.h"

#include <utility>

#include "formats/conversion_keywords.h"
#include "formats/file_names.h"

namespace gv {

StartupFiles ClassifyStartupArguments(std::span<const std::string> args) {
    StartupFiles files;
    bool onlyFiles = false;
    bool optionValue = false;
    for (const std::string& argument : args) {
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
            continue;
        }
        // The import options' values are no files.
        if (std::exchange(optionValue, false) && !onlyFiles) continue;
        // In "--import-scale 2 ship.3ds" the 2 is passed over and ship.3ds becomes the object
        // path.
        optionValue = !onlyFiles && (argument == "--import-scale" || argument == "--import-up");
        // An empty argument would otherwise count as an object and clear an earlier path.
        if (argument.empty()) continue;
        if (!onlyFiles && (argument.starts_with("--") || ParseConversionKeyword(argument))) continue;
        const std::string extension = LowerExtension(argument);
        if (extension == "vhx" || extension == "vhd" || extension == "vhc") files.vehiclePath = argument;
        else if (extension == "pcx" || extension == "acx" || extension == "bmx" || IsImageExtension(extension))
            files.texturePath = argument;
        else files.objectPath = argument;
    }
    return files;
}

}  // namespace gv
