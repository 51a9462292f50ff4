#pragma once
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "render/render_target.h"

namespace gv {

// Writes a target as a PNG file; false when the file could not be written.
// The core has no image library, so the program supplies it.
using PngWriter = std::function<bool(const std::string& path, const RenderTarget& target)>;

// --render FILE... --output OUT.png [options]: opens the files as the editor
// would at start-up, draws one frame with the start-up camera and writes the
// 3D view to OUT.png and the texture window to OUT-texture.png. Returns the
// exit status: 0 written, 1 a file not read or written, 2 bad arguments.
int RunRender(std::span<const std::string> args, std::ostream& out, std::ostream& err, const PngWriter& writePng);

}  // namespace gv
