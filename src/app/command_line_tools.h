#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "render/render_target.h"

namespace gv {

// Writes a target as a PNG file; false when the file could not be written.
// The core has no image library, so the program supplies it.
using PngWriter = std::function<bool(const std::string& path, const RenderTarget& target)>;

// Runs the tools that need no window (--info, --render, --help, --version and
// the conversion keywords such as 2bmx:FILE) when the arguments ask for one
// and returns the exit status; nothing when the arguments are for the editor
// itself. Without a PNG writer --render fails.
std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err, const PngWriter& writePng = {});

}  // namespace gv
