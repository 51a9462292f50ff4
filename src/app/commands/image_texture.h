#pragma once
#include <string>

#include "interchange/image_reading.h"

namespace gv {

struct Shell;

// Makes a PNG, JPEG, TGA or BMP image the texture, after asking how to
// palettise it. The texture is unsaved and named `texturePath`, by default
// the image's name with .pcx. False, the texture unchanged, after a message
// about the image, a cancelled dialog, or unsaved texture changes the user
// kept. Drops, Recent Files and the import of a model's base-colour image
// come here.
bool OpenImageAsTexture(Shell& shell, const std::string& path, int window, const std::string& texturePath = {});

// The same once the user has agreed to discard the texture's changes.
bool ReplaceTextureByImage(Shell& shell, const std::string& path, ImageFileKind kind,
                           const std::string& texturePath = {});

}  // namespace gv
