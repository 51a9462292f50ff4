#pragma once
#include <string>

#include "model/messages.h"
#include "texture/texture_files.h"
#include "texture/texture_image.h"
#include "texture/texture_view.h"

namespace gv {

// Makes the image the current texture and shows all of it.
void TakeLoadedImage(LoadedImage image, TextureImage& texture, TextureView& view);

// Opens a PCX or BMX file (told by content) as the current texture and shows
// all of it. On failure, after the loader's message, texture and view stay
// exactly as they were.
bool OpenTexture(const std::string& path, TextureImage& texture, TextureView& view, Messages& messages);

// Saves the texture as PCX or BMX; the texture is not changed. False after
// "Cannot write file." when the file could not be written (an old file of
// that name is then kept).
bool SaveTexture(TextureKind kind, const std::string& path, const TextureImage& texture, Messages& messages);

}  // namespace gv
