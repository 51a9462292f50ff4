#pragma once
#include <string>

#include "render/render_target.h"

namespace gv {

// Writes the target as an 8-bit RGB PNG through a temporary file renamed
// over the path when complete. Compressed for speed, not size: a large
// frame is encoded in a fraction of the time it takes to draw. False when
// the target is empty or the file could not be written.
bool WriteTargetPng(const std::string& path, const RenderTarget& target);

}  // namespace gv
