#pragma once
#include <string>

#include "model/messages.h"
#include "texture/texture_files.h"

namespace gv {

// Rewrites a PCX or BMX file (told by content) in place in the given format.
// False after the loader's or the writer's message; the file is then
// untouched.
bool ConvertTexture(const std::string& path, TextureKind kind, Messages& messages);

}  // namespace gv
