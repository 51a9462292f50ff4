#include "formats/startup_files.h"

#include "formats/conversion_keywords.h"
#include "formats/file_names.h"

namespace gv {

StartupFiles ClassifyStartupArguments(std::span<const std::string> args) {
    StartupFiles files;
    bool onlyFiles = false;
    for (const std::string& argument : args) {
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
            continue;
        }
        if (argument.empty()) continue;
        if (!onlyFiles && (argument.starts_with("--") || ParseConversionKeyword(argument))) continue;
        const std::string extension = LowerExtension(argument);
        if (extension == "vhx" || extension == "vhd" || extension == "vhc") files.vehiclePath = argument;
        else if (extension == "pcx" || extension == "acx" || extension == "bmx") files.texturePath = argument;
        else files.objectPath = argument;
    }
    return files;
}

}  // namespace gv
