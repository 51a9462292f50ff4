#pragma once
#include <span>
#include <string>

namespace gv {

// The files named on the command line that the editor opens at start-up.
struct StartupFiles {
    std::string objectPath, texturePath, vehiclePath;
};

// Plain arguments by extension: .vhx, .vhd, .vhc a vehicle; .pcx, .acx, .bmx
// or an image (.png, .jpg, .jpeg, .tga, .bmp) a texture; anything else an object. A later one of a kind replaces an earlier
// one; conversion keywords and options ("--...") are passed over, but after
// an argument "--" every argument is a file. Paths keep their case.
StartupFiles ClassifyStartupArguments(std::span<const std::string> args);

}  // namespace gv
