/*
 * Turns images of palette indices into PNG bytes or files. The overloads for textures and loaded
 * images pass their fields to one encoder, and both file writers end in WriteOrSay, so a picture
 * that cannot be encoded gives the same message as a file that cannot be written.
 */
#include "interchange/png_file_writer.h"

#include <algorithm>
#include <cstddef>

#include "formats/file_io.h"
#include "interchange/png_encoding.h"
#include "model/message_texts.h"

namespace gv {

namespace {

bool WriteOrSay(const std::string& path, const std::vector<uint8_t>& bytes, Messages& messages) {
    if (!bytes.empty() && WriteFileAtomically(path, bytes)) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

}  // namespace

std::vector<uint8_t> EncodePalettedPng(int width, int height, std::span<const uint8_t> pixels,
                                       const std::array<uint8_t, 768>& palette) {
    // This check lets the row callback copy without one of its own: a 4 by 3 picture must have
    // exactly 12 pixels. The cast keeps the product from overflowing an int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
    PngPicture picture{width, height, palette, [&](int y, uint8_t* row) {
                           const auto start = pixels.begin() + static_cast<ptrdiff_t>(y) * width;
                           std::copy(start, start + width, row);
                       }};
    return EncodePng(picture);
}

std::vector<uint8_t> EncodePalettedPng(const TextureImage& texture) {
    return EncodePalettedPng(texture.width, texture.height, texture.texels, texture.palette);
}

bool WritePalettedPng(const std::string& path, const TextureImage& texture, Messages& messages) {
    return WriteOrSay(path, EncodePalettedPng(texture), messages);
}

bool WritePalettedPng(const std::string& path, const LoadedImage& image, Messages& messages) {
    return WriteOrSay(path, EncodePalettedPng(image.width, image.height, image.pixels, image.palette), messages);
}

}  // namespace gv
