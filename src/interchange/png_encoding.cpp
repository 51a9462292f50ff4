/*
 * Encodes a picture as PNG bytes in memory through libpng. EncodePng checks the picture and owns
 * the libpng structures and buffers; Encode writes the header, palette and rows in the order
 * libpng requires. Each row is requested into the same buffer just before it is written, and
 * Append gathers the output.
 */
#include "interchange/png_encoding.h"

#include <png.h>
#include <zlib.h>

namespace gv {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// Passed because libpng's default flush would treat the vector as a FILE.
void NoFlush(png_structp) {}

void SetHeader(png_structp png, png_infop info, const PngPicture& picture) {
    const bool paletted = !picture.palette.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!paletted) return;
    png_color colours[256];
    // EncodePng has already limited this to 256, the size of the array.
    const int count = static_cast<int>(picture.palette.size() / 3);
    for (int i = 0; i < count; ++i)
        colours[i] = {picture.palette[3 * i], picture.palette[3 * i + 1], picture.palette[3 * i + 2]};
    png_set_PLTE(png, info, colours, count);
}

// setjmp is kept out of any function that owns objects with destructors.
bool Encode(png_structp png, png_infop info, const PngPicture& picture, std::vector<uint8_t>& row,
            std::vector<uint8_t>& out) {
    // An error in a later libpng call jumps back here and returns false. The row and output
    // vectors belong to the caller, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, Append, NoFlush);
    SetHeader(png, info, picture);
    // Sub stores differences from the pixel to the left, which suits colours; palette indices are
    // left as they are.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, picture.palette.empty() ? PNG_FILTER_SUB : PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        picture.fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngPicture& picture) {
    const size_t entries = picture.palette.size() / 3;
    if (picture.width <= 0 || picture.height <= 0 || !picture.fillRow || picture.palette.size() % 3 != 0 ||
        entries > 256)
        return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * (entries ? 1 : 3)), bytes;
    const bool encoded = info != nullptr && Encode(png, info, picture, row, bytes);
    // Runs after success and failure alike.
    png_destroy_write_struct(&png, &info);
    // A failed encoding can leave part of a file, and callers take empty as failure.
    if (!encoded) bytes.clear();
    return bytes;
}

}  // namespace gv
