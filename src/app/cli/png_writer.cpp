#include "app/cli/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "formats/file_io.h"

namespace gv {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Rows as R, G, B bytes from pixels 0x00RRGGBB. setjmp is kept out of any
// function that owns objects with destructors.
bool Encode(png_structp png, png_infop info, const RenderTarget& target, std::vector<uint8_t>& row,
            std::vector<uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(target.width), static_cast<png_uint_32>(target.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One cheap filter and the fastest deflate level.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < target.height; ++y) {
        const uint32_t* source = target.pixels.data() + static_cast<size_t>(y) * target.width;
        for (int x = 0; x < target.width; ++x) {
            row[3 * x] = static_cast<uint8_t>(source[x] >> 16);
            row[3 * x + 1] = static_cast<uint8_t>(source[x] >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WriteTargetPng(const std::string& path, const RenderTarget& target) {
    if (target.width <= 0 || target.height <= 0 ||
        target.pixels.size() < static_cast<size_t>(target.width) * target.height)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(target.width) * 3), bytes;
    const bool encoded = info != nullptr && Encode(png, info, target, row, bytes);
    png_destroy_write_struct(&png, &info);
    return encoded && WriteFileAtomically(path, bytes);
}

}  // namespace gv
