/*
 * Writes and reads a narrow kind of PNG without a compression library. For writing, RawRows lays
 * out the pixels, StoredZlib wraps them in uncompressed blocks, and PutChunk frames the result
 * with its length and CRC. ReadPng goes the other way: it checks and walks the chunks, joins the
 * image data, unwraps it with InflateStored and rebuilds the pixels. A wrong CRC or a compressed
 * block gives no picture.
 */
#include "support/png_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace gv::test {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A stored block holds its length in 16 bits, so longer data must be split.
constexpr size_t STORED_BLOCK_MAX = 65535;

// Works bit by bit; `0u - (crc & 1u)` is all ones or zero, which applies the polynomial without a
// branch. The final inversion is left to the callers, who XOR the result with 0xFFFFFFFF.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// Reducing after each byte keeps both sums below 65521, so they fit in 16 bits each. The single
// byte 5 gives a = 6, b = 6 and the result 0x00060006.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The bytes are widened before shifting, because a byte of 0x80 or more moved up by 24 would reach
// the sign bit of an int. Four bytes must be readable at `p`.
uint32_t GetBig32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + typeAt, data.size() + 4) ^ 0xFFFFFFFFu);
}

// A row takes 1 + 3 * width bytes, so a picture 2 wide and 1 high gives 7. The top byte of a pixel
// is dropped.
std::vector<uint8_t> RawRows(const Image& image) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            raw.insert(raw.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                   static_cast<uint8_t>(p)});
        }
    }
    return raw;
}

std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so empty input still gets a final block. 70000 bytes become
    // blocks of 65535 and 4465.
    do {
        const size_t size = std::min(STORED_BLOCK_MAX, raw.size() - at);
        const bool last = at + size == raw.size();
        // Bit 0 marks the final block and the zero type bits mean stored. Such blocks end on a
        // byte boundary, so the header can be a whole byte.
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, which InflateStored checks.
        z.insert(z.end(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                           static_cast<uint8_t>(~size), static_cast<uint8_t>(~size >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + size));
        at += size;
    } while (at < raw.size());
    PutBig32(z, Adler32(raw));
    return z;
}

std::optional<std::vector<uint8_t>> InflateStored(const std::vector<uint8_t>& z) {
    // Six bytes are the two of the zlib header and the four of the checksum; a low nibble of 8
    // means deflate.
    if (z.size() < 6 || (z[0] & 0x0F) != 8) return std::nullopt;
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        // The size test comes first, so z[at] is within the data. Input that ends without a final
        // block also leaves here.
        if (at + 5 > z.size() || (z[at] & 0x06) != 0) return std::nullopt;  // stored blocks only
        last = (z[at] & 1) != 0;
        const size_t size = z[at + 1] | (z[at + 2] << 8);
        if (static_cast<size_t>((z[at + 3] | (z[at + 4] << 8)) ^ 0xFFFF) != size || at + 5 + size > z.size()) return std::nullopt;
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5), z.begin() + static_cast<long>(at + 5 + size));
        at += 5 + size;
    }
    return raw;
}

}  // namespace

// `image.pixels` must hold width * height values: RawRows indexes by the two sizes and does not
// look at the vector's length.
bool WritePng(const std::string& path, const Image& image) {
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    std::vector<uint8_t> file(std::begin(SIGNATURE), std::end(SIGNATURE));
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(RawRows(image)));
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

std::optional<Image> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and is turned away here.
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) return std::nullopt;
    Image image;
    std::vector<uint8_t> idat;
    for (size_t at = 8; at + 12 <= file.size();) {
        const size_t size = GetBig32(&file[at]);
        // The loop condition ensures that at + 12 fits in the file, so the subtraction cannot
        // wrap. Length, type and CRC make up the 12 bytes.
        if (size > file.size() - at - 12) return std::nullopt;
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = type + 4;
        if (GetBig32(data + size) != (Crc32(type, size + 4) ^ 0xFFFFFFFFu)) return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // Accepts 8 bits per channel, colour type 2 (RGB) and no interlacing.
            if (size != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return std::nullopt;
            image.width = static_cast<int>(GetBig32(data));
            image.height = static_cast<int>(GetBig32(data + 4));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // PNG allows the image data to be split over several chunks, which together form one
            // zlib stream.
            idat.insert(idat.end(), data, data + size);
        }
        at += size + 12;
    }
    const auto raw = InflateStored(idat);
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(image.width);
    // Without a header chunk the size stays 0 x 0 and is refused. The exact length match is what
    // lets the loops below index the rows unchecked.
    if (!raw || image.width <= 0 || image.height <= 0 || raw->size() != rowBytes * image.height) {
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = raw->data() + rowBytes * y;
        if (row[0] != 0) return std::nullopt;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = row + 1 + 3 * x;
            image.pixels.push_back((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    }
    return image;
}

}  // namespace gv::test
