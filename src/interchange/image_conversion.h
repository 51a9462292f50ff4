#pragma once
#include <optional>
#include <string>

#include "interchange/image_palettising.h"
#include "interchange/image_reading.h"
#include "model/messages.h"
#include "texture/texture_files.h"

namespace gv {

// The image kind of a file, by its first bytes (and a TGA by its name);
// nothing for any other file, a PCX or BMX texture among them.
std::optional<ImageFileKind> ImageFileKindOfFile(const std::string& path);

// The texture an image converts to: the image's name with the extension of
// the texture kind ("photo.png" gives "photo.pcx"), so the image is kept.
std::string ConvertedImagePath(const std::string& path, TextureKind kind);

// Writes the image as a texture beside it. KEEP takes the palette of the
// texture already there under the new name, and fails after a message when
// there is none to read.
bool ConvertImageFile(const std::string& path, ImageFileKind imageKind, TextureKind kind,
                      const PalettiseOptions& options, Messages& messages);

}  // namespace gv
