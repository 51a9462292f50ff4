/*
 * Identifies, measures and decodes image files into 32-bit RGBA pixels, with libpng for PNG and
 * stb_image for the other kinds. ReadImageFile loads the file and hands it to DecodeImage, which
 * reads the size from the header, checks it against the limits and only then decodes. Decoding
 * failures come back as a status, which ReadImageFile turns into one message.
 */
#include "interchange/image_reading.h"

#include <png.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "formats/file_io.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// Far more than a PNG, JPEG or BMP of the largest texture needs; a TGA or
// BMP of 16384 × 16384 texels stored raw in 32 bits is 1 GiB.
constexpr size_t MAX_IMAGE_FILE_BYTES = (size_t{1} << 30) + (size_t{1} << 20);

// The size test comes first because std::equal reads as many bytes as the signature has.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// libpng's simplified reader; it keeps its own error state, so a bad file
// never jumps out of this function.
struct PngReader {
    png_image image{};
    PngReader() { image.version = PNG_IMAGE_VERSION; }
    // Frees what libpng holds on every way out, also when reading stops after the header; it does
    // nothing once libpng has freed it.
    ~PngReader() { png_image_free(&image); }
    bool Begin(std::span<const uint8_t> bytes) {
        return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    }
};

bool DecodePng(std::span<const uint8_t> bytes, TrueColourImage& out) {
    PngReader reader;
    if (!reader.Begin(bytes)) return false;
    // The format must be set after the header is read, which fills it in, and before
    // PNG_IMAGE_SIZE, which works out the buffer from it: 4 bytes per texel for RGBA.
    reader.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(reader.image));
    if (!png_image_finish_read(&reader.image, nullptr, rgba.data(), 0, nullptr)) return false;
    out = {static_cast<int32_t>(reader.image.width), static_cast<int32_t>(reader.image.height), std::move(rgba)};
    return true;
}

bool DecodeWithStb(std::span<const uint8_t> bytes, TrueColourImage& out) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for 4 channels whatever the file has; `channels` gets the file's own
    // number and is not used. The cast to int relies on ImageSizeOf having refused larger data.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) return false;
    // Widened before multiplying, since 32768 × 32768 × 4 does not fit an int.
    const size_t size = size_t(width) * size_t(height) * 4;
    out = {width, height, std::vector<uint8_t>(pixels.get(), pixels.get() + size)};
    return true;
}

// stb_image reads whatever format it recognises; only data that starts as
// the kind asked for reaches it (a TGA has no signature, so it must merely
// not start as one of the others), and a PNG always goes to libpng.
bool StbTakesKind(std::span<const uint8_t> bytes, ImageFileKind kind) {
    if (kind == ImageFileKind::JPEG) return StartsWith(bytes, {0xFF, 0xD8, 0xFF});
    if (kind == ImageFileKind::BMP) return StartsWith(bytes, {'B', 'M'});
    return !StartsWith(bytes, {0x89, 'P', 'N', 'G'}) && !StartsWith(bytes, {0xFF, 0xD8}) &&
           !StartsWith(bytes, {'B', 'M'});
}

const char* InvalidText(ImageFileKind kind) {
    switch (kind) {
        case ImageFileKind::PNG: return text::NOT_VALID_PNG;
        case ImageFileKind::JPEG: return text::NOT_VALID_JPEG;
        case ImageFileKind::TGA: return text::NOT_VALID_TGA;
        case ImageFileKind::BMP: return text::NOT_VALID_BMP;
    }
    // Reached only by a value outside the enum.
    return text::NOT_VALID_PNG;
}

}  // namespace

// Content outranks the name: a JPEG called photo.png is a JPEG. The extension decides only when no
// signature matches, which is the one way a TGA is recognised.
std::optional<ImageFileKind> ImageFileKindOf(std::span<const uint8_t> start, const std::string& extension) {
    if (StartsWith(start, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return ImageFileKind::PNG;
    if (StartsWith(start, {0xFF, 0xD8, 0xFF})) return ImageFileKind::JPEG;
    // Must come before the BMP test, as a BMX texture also starts with "BM".
    if (StartsWith(start, {'B', 'M', 'X'})) return std::nullopt;
    if (StartsWith(start, {'B', 'M'})) return ImageFileKind::BMP;
    if (extension == "png") return ImageFileKind::PNG;
    if (extension == "jpg" || extension == "jpeg") return ImageFileKind::JPEG;
    if (extension == "tga") return ImageFileKind::TGA;
    if (extension == "bmp") return ImageFileKind::BMP;
    return std::nullopt;
}

std::optional<ImageSize> ImageSizeOf(std::span<const uint8_t> bytes, ImageFileKind kind) {
    if (kind == ImageFileKind::PNG) {
        PngReader reader;
        if (!reader.Begin(bytes)) return std::nullopt;
        return ImageSize{reader.image.width, reader.image.height};
    }
    // stb_image takes the length as an int, hence the INT_MAX limit.
    if (bytes.size() > size_t{INT_MAX} || !StbTakesKind(bytes, kind)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return std::nullopt;
    return ImageSize{width, height};
}

ImageDecodeStatus DecodeImage(std::span<const uint8_t> bytes, ImageFileKind kind, TrueColourImage& image,
                              int64_t maxTexels) {
    const auto size = ImageSizeOf(bytes, kind);
    if (!size) return ImageDecodeStatus::INVALID;
    // The limits apply to the header's size, before the decoders allocate a pixel buffer for it.
    if (!IsTextureSizeValid(size->width, size->height) || size->width * size->height > maxTexels)
        return ImageDecodeStatus::TOO_LARGE;
    TrueColourImage decoded;
    const bool read = kind == ImageFileKind::PNG ? DecodePng(bytes, decoded) : DecodeWithStb(bytes, decoded);
    // The decoder must agree with the header that the size was checked on.
    if (!read || decoded.width != size->width || decoded.height != size->height) return ImageDecodeStatus::INVALID;
    // The caller's image changes only on success.
    image = std::move(decoded);
    return ImageDecodeStatus::OK;
}

std::optional<TrueColourImage> ReadImageFile(const std::string& path, ImageFileKind kind, Messages& messages) {
    FileContents file = ReadWholeFile(path, MAX_IMAGE_FILE_BYTES);
    if (file.status == FileContents::NOT_REGULAR || file.status == FileContents::CANNOT_OPEN) {
        messages.ShowMessage(file.status == FileContents::NOT_REGULAR ? text::NOT_REGULAR_FILE
                                                                       : text::CANNOT_OPEN_FILE);
        return std::nullopt;
    }
    TrueColourImage image;
    // A read that ended with any other status counts as an invalid image.
    const auto status =
        file.status == FileContents::OK ? DecodeImage(file.bytes, kind, image) : ImageDecodeStatus::INVALID;
    if (status == ImageDecodeStatus::OK) return image;
    // DecodeImage reports only a status, so the size is read again for the message.
    const auto size = ImageSizeOf(file.bytes, kind);
    if (status == ImageDecodeStatus::TOO_LARGE && size)
        messages.ShowMessage(text::ImageTooLarge(size->width, size->height));
    else
        messages.ShowMessage(InvalidText(kind));
    return std::nullopt;
}

}  // namespace gv
