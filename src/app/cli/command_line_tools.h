#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "app/cli/render_command.h"

namespace gv {

// Runs the tools that need no window (--info, --render, --help, --version and
// the conversion keywords such as 2bmx:FILE) when the arguments ask for one
// and returns the exit status; nothing when the arguments are for the editor
// itself. Any other argument that starts with '-' before a "--" is an unknown
// option (status 2); after "--" every argument names a file. Without a PNG
// writer --render fails.
std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err, const PngWriter& writePng = {});

}  // namespace gv
