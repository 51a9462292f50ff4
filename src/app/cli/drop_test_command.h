#pragma once
#include <ostream>
#include <span>
#include <string>

#include "app/cli/render_command.h"

namespace gv {

// --drop-test FILE... [--seconds S] [--output OUT.png]: opens the vehicle (and
// the object and texture) named as a start-up would, drops the vehicle for S
// seconds (default 10) and prints whether it settled, its lowest atom, the
// largest strain of a link and the atoms that moved most against the body;
// with --output it draws the last pose, the object following, into OUT.png.
// Returns 0 when it ran (settled or not), 1 when a file was not read or
// written or the vehicle has no atoms, 2 for bad arguments.
int RunDropTestCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                       const PngWriter& writePng);

}  // namespace gv
