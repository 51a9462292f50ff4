#include "texture/texture_view.h"

namespace gv {

void ShowWholeTexture(TextureView& view, const TextureImage& texture) {
    // Texture sides are at most 32767, so the 16.16 edges fit.
    view.viewLeft = 0;
    view.viewTop = 0;
    view.viewRight = texture.width * FIXED_ONE;
    view.viewBottom = texture.height * FIXED_ONE;
}

}  // namespace gv
