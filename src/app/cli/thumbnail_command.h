#pragma once
#include <ostream>
#include <span>
#include <string>

#include "app/cli/render_command.h"

namespace gv {

// --thumbnail FILE OUT.png SIZE, as file managers call it: a SIZE x SIZE
// preview. An object is drawn textured three-quarters from above and framed
// to fit (with the texture it names when that file lies beside it), a
// texture is scaled to fit, a vehicle shows its atoms and links framed to
// fit. Returns 0 written, 1 the file not read or the picture not written,
// 2 bad arguments.
int RunThumbnail(std::span<const std::string> args, std::ostream& err, const PngWriter& writePng,
                 const ImportOptions& models = {});

}  // namespace gv
