/*
 * Converts BMX images between file bytes and a LoadedImage. The decoder checks the header and the
 * length before it copies anything, then runs Scramble over its own copy; the encoder lays out the
 * plain file first and scrambles it in place. Both directions share Scramble, so a change to its
 * order has to suit both.
 */
#include "texture/bmx_format.h"

#include <algorithm>

#include "formats/byte_cursor.h"
#include "formats/scrambler.h"

namespace gv {

namespace {

constexpr size_t HEADER_SIZE = 16;
constexpr size_t PALETTE_OFFSET = HEADER_SIZE;
constexpr size_t PIXELS_OFFSET = PALETTE_OFFSET + 768;
constexpr size_t FORMAT_OFFSET = 4;
constexpr uint8_t FORMAT = 1;

// One sequence covers the pixels and then the palette, although the palette
// comes first in the file.
void Scramble(std::span<uint8_t> pixels, std::span<uint8_t> palette) {
    ScrambleStream stream;
    stream.Apply(pixels);
    stream.Apply(palette);
}

}  // namespace

ImageReadStatus DecodeBmx(std::span<const uint8_t> bytes, LoadedImage& image) {
    ByteCursor cursor(bytes);
    int32_t width = 0;
    int32_t height = 0;
    // Reading up to byte 15 first also proves that the format byte at offset 4 exists.
    if (!cursor.Seek(8) || !cursor.ReadI32(width) || !cursor.ReadI32(height)) return ImageReadStatus::TRUNCATED;
    if (bytes[FORMAT_OFFSET] != FORMAT) return ImageReadStatus::UNSUPPORTED;
    if (!IsTextureSizeValid(width, height)) return ImageReadStatus::BAD_SIZE;
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The first test guards the unsigned subtraction, which would wrap to a huge number for a file
    // under 784 bytes. Bytes after the pixels are ignored.
    if (bytes.size() < PIXELS_OFFSET || bytes.size() - PIXELS_OFFSET < pixelCount)
        return ImageReadStatus::TRUNCATED;

    LoadedImage decoded;
    decoded.width = width;
    decoded.height = height;
    const auto palette = bytes.subspan(PALETTE_OFFSET, 768);
    std::copy(palette.begin(), palette.end(), decoded.palette.begin());
    const auto pixels = bytes.subspan(PIXELS_OFFSET, pixelCount);
    decoded.pixels.assign(pixels.begin(), pixels.end());
    Scramble(decoded.pixels, decoded.palette);
    image = std::move(decoded);
    return ImageReadStatus::OK;
}

std::vector<uint8_t> EncodeBmx(const LoadedImage& image) {
    ByteWriter writer;
    writer.Text("BMX0");
    writer.U8(FORMAT);
    writer.U8(0);
    writer.U16(0);
    writer.I32(image.width);
    writer.I32(image.height);
    writer.Bytes(image.palette);
    writer.Bytes(image.pixels);
    // Taken after the last write, since a growing buffer may move its bytes.
    const std::span<uint8_t> file(writer.bytes);
    Scramble(file.subspan(PIXELS_OFFSET), file.subspan(PALETTE_OFFSET, 768));
    return std::move(writer.bytes);
}

}  // namespace gv
