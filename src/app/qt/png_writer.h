#pragma once
#include <string>

#include "render/render_target.h"

namespace gv {

// Writes the target as a 24-bit PNG through a temporary file that replaces
// the named one only when complete. False when that failed (an old file of
// the name is then kept). Needs no application object and no display.
bool WriteTargetPng(const std::string& path, const RenderTarget& target);

}  // namespace gv
