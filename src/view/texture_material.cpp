/*
 * Describes an image to the renderer as a material that points into the image's texels and palette
 * without owning them, so the image must outlive it unchanged in storage.
 */
#include "view/texture_material.h"

namespace gv {

Material TextureMaterial(const TextureImage& texture) {
    // A 256 x 256 image needs 65536 texels; with fewer it becomes a null pointer and size 0 x 0.
    const bool complete = texture.width > 0 && texture.height > 0 &&
                          texture.texels.size() >= size_t(texture.width) * size_t(texture.height);
    Material material;
    material.texels = complete ? texture.texels.data() : nullptr;
    material.palette = texture.palette.data();
    material.textureHeight = complete ? static_cast<uint32_t>(texture.height) : 0;
    material.textureWidth = complete ? static_cast<uint32_t>(texture.width) : 0;
    material.tintR = texture.tintR;
    material.tintG = texture.tintG;
    material.tintB = texture.tintB;
    material.shadingKind = texture.shadingKind;
    material.fillKind = texture.fillKind;
    return material;
}

}  // namespace gv
