/*
 * Loads the whole image into memory before writing it back to the same path.
 */
#include "texture/texture_conversion.h"

namespace gv {

bool ConvertTexture(const std::string& path, TextureKind kind, Messages& messages) {
    LoadedImage image;
    if (!LoadTextureFile(path, image, messages)) return false;
    return WriteTextureFile(kind, path, image, messages);
}

}  // namespace gv
