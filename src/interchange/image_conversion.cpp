/*
 * Recognises image files and converts them to a palettised texture beside the original: the
 * target's palette is loaded first if it is to be kept, then the image is read, palettised and
 * written.
 */
#include "interchange/image_conversion.h"

#include "formats/file_io.h"
#include "formats/file_names.h"
#include "model/message_texts.h"
#include "model/silent_messages.h"

namespace gv {

std::optional<ImageFileKind> ImageFileKindOfFile(const std::string& path) {
    return ImageFileKindOf(ReadFileStart(path, 8), LowerExtension(path));
}

std::string ConvertedImagePath(const std::string& path, TextureKind kind) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: "a.b/photo" has no extension and becomes
    // "a.b/photo.bmx" for BMX.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + (kind == TextureKind::BMX ? ".bmx" : ".pcx");
}

bool ConvertImageFile(const std::string& path, ImageFileKind imageKind, TextureKind kind,
                      const PalettiseOptions& options, Messages& messages) {
    const std::string target = ConvertedImagePath(path, kind);
    LoadedImage current;
    // The loader's own message would read as if it were about the image.
    SilentMessages quiet;
    // For a new palette nothing is loaded and current.palette goes unused.
    if (options.palette == PaletteChoice::KEEP && !LoadTextureFile(target, current, quiet)) {
        messages.ShowMessage(text::KeepNeedsTexture(target));
        return false;
    }
    const auto image = ReadImageFile(path, imageKind, messages);
    if (!image) return false;
    return WriteTextureFile(kind, target, PalettiseImage(*image, options, current.palette), messages);
}

}  // namespace gv
