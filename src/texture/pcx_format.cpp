#include "texture/pcx_format.h"

#include <algorithm>
#include <optional>

#include "formats/byte_cursor.h"

namespace gv {

namespace {

constexpr size_t HEADER_SIZE = 128;
constexpr size_t PALETTE_BLOCK_SIZE = 769;
constexpr uint8_t PALETTE_MARKER = 12;
constexpr uint8_t RUN_FLAGS = 0xC0;
constexpr int MAX_RUN = 63;
constexpr uint16_t GREY_PALETTE_KIND = 2;

struct PcxHeader {
    uint8_t bitsPerPixel = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint8_t planes = 0;
    uint16_t bytesPerLine = 0;
    uint16_t paletteKind = 0;
};

PcxHeader ReadHeader(std::span<const uint8_t> bytes) {
    const auto u16 = [&](size_t offset) { return int64_t{bytes[offset]} | int64_t{bytes[offset + 1]} << 8; };
    PcxHeader header;
    header.bitsPerPixel = bytes[3];
    header.width = u16(8) - u16(4) + 1;
    header.height = u16(10) - u16(6) + 1;
    header.planes = bytes[65];
    header.bytesPerLine = static_cast<uint16_t>(u16(66));
    header.paletteKind = static_cast<uint16_t>(u16(68));
    return header;
}

// The fewest encoded bytes a row can take: two per full run of 63, and one
// more pixel in a single literal byte.
size_t MinEncodedRowBytes(size_t rowBytes) {
    const size_t rest = rowBytes % MAX_RUN;
    return 2 * (rowBytes / MAX_RUN) + (rest == 0 ? 0 : rest == 1 ? 1 : 2);
}

// Decodes rows of `rowBytes` encoded bytes each and keeps the first `width` of
// every row. A run never carries over into the next row. Returns the bytes
// the rows took, or nothing when the data end before the last row does.
std::optional<size_t> DecodeRows(std::span<const uint8_t> data, size_t rowBytes, LoadedImage& image) {
    const size_t width = static_cast<size_t>(image.width);
    size_t position = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * width;
        size_t x = 0;
        while (x < rowBytes) {
            if (position >= data.size()) return std::nullopt;
            uint8_t value = data[position++];
            size_t count = 1;
            if ((value & RUN_FLAGS) == RUN_FLAGS) {
                // A run byte always yields its value at least once, even with count 0.
                count = std::max<size_t>(1, value & 0x3F);
                if (position >= data.size()) return std::nullopt;
                value = data[position++];
            }
            const size_t end = std::min(x + count, rowBytes);
            if (x < width) std::fill(row + x, row + std::min(end, width), value);
            x = end;
        }
    }
    return position;
}

// What follows the rows starts a palette block but ends before it does: the
// file was cut there.
bool IsPaletteBlockCut(std::span<const uint8_t> afterRows) {
    return !afterRows.empty() && afterRows[0] == PALETTE_MARKER && afterRows.size() < PALETTE_BLOCK_SIZE;
}

bool HasPaletteBlock(std::span<const uint8_t> bytes) {
    return bytes.size() >= HEADER_SIZE + PALETTE_BLOCK_SIZE &&
           bytes[bytes.size() - PALETTE_BLOCK_SIZE] == PALETTE_MARKER;
}

// Only a grey image (or one of several planes, which has no palette) may do
// without the block; any other file without it was cut, and reading it would
// give a black palette that a save then keeps.
bool NeedsPaletteBlock(const PcxHeader& header) {
    return header.planes == 1 && header.paletteKind != GREY_PALETTE_KIND;
}

void DecodePalette(std::span<const uint8_t> bytes, bool hasBlock, const PcxHeader& header, LoadedImage& image) {
    image.palette.fill(0);
    if (header.planes != 1) return;
    if (hasBlock) {
        std::copy(bytes.end() - 768, bytes.end(), image.palette.begin());
    } else if (header.paletteKind == GREY_PALETTE_KIND) {
        for (int i = 0; i < 256; ++i) std::fill_n(image.palette.begin() + 3 * i, 3, static_cast<uint8_t>(i));
        image.paletteKind = 0;
    }
}

void EncodeRow(std::span<const uint8_t> row, std::vector<uint8_t>& out) {
    size_t x = 0;
    while (x < row.size()) {
        const uint8_t value = row[x];
        size_t run = 1;
        while (x + run < row.size() && run < MAX_RUN && row[x + run] == value) ++run;
        if (run > 1 || (value & RUN_FLAGS) == RUN_FLAGS) out.push_back(static_cast<uint8_t>(RUN_FLAGS | run));
        out.push_back(value);
        x += run;
    }
}

}  // namespace

ImageReadStatus DecodePcx(std::span<const uint8_t> bytes, LoadedImage& image) {
    if (bytes.size() < HEADER_SIZE) return ImageReadStatus::TRUNCATED;
    const PcxHeader header = ReadHeader(bytes);
    if (header.bitsPerPixel != 8) return ImageReadStatus::UNSUPPORTED;
    if (!IsTextureSizeValid(header.width, header.height)) return ImageReadStatus::BAD_SIZE;

    // Other programs pad each row to an even byte count; the padding is
    // decoded with the row and dropped.
    const size_t rowBytes = std::max<size_t>(header.bytesPerLine, static_cast<size_t>(header.width));
    const bool hasBlock = HasPaletteBlock(bytes);
    if (!hasBlock && NeedsPaletteBlock(header)) return ImageReadStatus::TRUNCATED;
    // The rows end before the palette block; rows that run into it were cut.
    const std::span<const uint8_t> data =
        bytes.subspan(HEADER_SIZE, bytes.size() - HEADER_SIZE - (hasBlock ? PALETTE_BLOCK_SIZE : 0));
    // A header may claim far more than its data hold: never allocate for that.
    if (data.size() / static_cast<size_t>(header.height) < MinEncodedRowBytes(rowBytes))
        return ImageReadStatus::TRUNCATED;

    LoadedImage decoded;
    decoded.width = static_cast<int32_t>(header.width);
    decoded.height = static_cast<int32_t>(header.height);
    decoded.pixels.assign(static_cast<size_t>(header.width * header.height), 0);
    const std::optional<size_t> rowsEnd = DecodeRows(data, rowBytes, decoded);
    if (!rowsEnd || (!hasBlock && IsPaletteBlockCut(data.subspan(*rowsEnd)))) return ImageReadStatus::TRUNCATED;
    DecodePalette(bytes, hasBlock, header, decoded);
    image = std::move(decoded);
    return ImageReadStatus::OK;
}

std::vector<uint8_t> EncodePcx(const LoadedImage& image) {
    ByteWriter writer;
    writer.U8(10);  // manufacturer
    writer.U8(5);   // version
    writer.U8(1);   // run-length encoding
    writer.U8(8);   // bits per pixel
    writer.U16(0);
    writer.U16(0);
    writer.U16(static_cast<uint16_t>(image.width - 1));
    writer.U16(static_cast<uint16_t>(image.height - 1));
    writer.U16(256);  // resolution
    writer.U16(256);
    writer.bytes.resize(writer.bytes.size() + 48 + 1);  // 16-colour palette, reserved
    writer.U8(1);                                       // colour planes
    writer.U16(static_cast<uint16_t>(image.width));     // bytes per line, not padded
    writer.U16(1);                                      // colour palette
    writer.bytes.resize(HEADER_SIZE);

    const size_t width = static_cast<size_t>(image.width);
    for (int32_t y = 0; y < image.height; ++y)
        EncodeRow(std::span(image.pixels).subspan(static_cast<size_t>(y) * width, width), writer.bytes);
    writer.U8(PALETTE_MARKER);
    writer.Bytes(image.palette);
    return std::move(writer.bytes);
}

}  // namespace gv
