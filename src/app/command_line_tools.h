#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace gv {

// Runs the tools that need no window (--info, --help, --version and the
// conversion keywords such as 2bmx:FILE) when the arguments ask for one and
// returns the exit status; nothing when the arguments are for the editor
// itself.
std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err);

}  // namespace gv
