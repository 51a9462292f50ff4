/*
 * Moves images between files and the current texture, with LoadedImage as the form both sides
 * share.
 */
#include "texture/texture_document.h"

namespace gv {

void TakeLoadedImage(LoadedImage image, TextureImage& texture, TextureView& view) {
    texture.texels = std::move(image.pixels);
    texture.palette = image.palette;
    texture.height = image.height;
    texture.width = image.width;
    texture.shadingKind = TEXTURE_SHADING_KIND;
    texture.fillKind = TEXTURE_FILL_KIND;
    // Comes last because the view is set from the texture, whose new size must already be in
    // place.
    ShowWholeTexture(view, texture);
}

bool OpenTexture(const std::string& path, TextureImage& texture, TextureView& view, Messages& messages) {
    // Loading into a local image keeps a failed read away from the current texture.
    LoadedImage image;
    if (!LoadTextureFile(path, image, messages)) return false;
    TakeLoadedImage(std::move(image), texture, view);
    return true;
}

bool SaveTexture(TextureKind kind, const std::string& path, const TextureImage& texture, Messages& messages) {
    LoadedImage image;
    image.width = texture.width;
    image.height = texture.height;
    image.palette = texture.palette;
    image.pixels = texture.texels;
    return WriteTextureFile(kind, path, image, messages);
}

}  // namespace gv
