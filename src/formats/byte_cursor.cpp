/*
 * Turns bytes into numbers and back, low byte first whatever the machine's own order. Each cursor
 * read asks Fits before it touches the data and moves the position only on success, so a failed
 * read can be followed by another at the same place. The overrun mark is never cleared, not even
 * by a later Seek, so a caller may check it once after a run of reads.
 */
#include "formats/byte_cursor.h"

#include <bit>
#include <cstring>

namespace gv {

bool ByteCursor::Fits(size_t count) {
    // Position never passes the size, so the subtraction cannot wrap, while position + count
    // could. With 10 bytes and position 8, a count of 4 exceeds the 2 left.
    if (count <= data.size() - position) return true;
    overran = true;
    return false;
}

bool ByteCursor::ReadU8(uint8_t& out) {
    if (!Fits(1)) return false;
    out = data[position++];
    return true;
}

bool ByteCursor::ReadU16(uint16_t& out) {
    if (!Fits(2)) return false;
    out = static_cast<uint16_t>(data[position] | (data[position + 1] << 8));
    position += 2;
    return true;
}

bool ByteCursor::ReadU32(uint32_t& out) {
    if (!Fits(4)) return false;
    // Widened before shifting: a byte promoted to int could reach the sign bit at 24.
    out = uint32_t(data[position]) | uint32_t(data[position + 1]) << 8 |
          uint32_t(data[position + 2]) << 16 | uint32_t(data[position + 3]) << 24;
    position += 4;
    return true;
}

bool ByteCursor::ReadI32(int32_t& out) {
    uint32_t value;
    if (!ReadU32(value)) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ByteCursor::ReadF32(float& out) {
    uint32_t value;
    if (!ReadU32(value)) return false;
    out = std::bit_cast<float>(value);
    return true;
}

bool ByteCursor::ReadBytes(std::span<uint8_t> out) {
    if (!Fits(out.size())) return false;
    if (!out.empty()) std::memcpy(out.data(), data.data() + position, out.size());
    position += out.size();
    return true;
}

bool ByteCursor::Skip(size_t count) {
    if (!Fits(count)) return false;
    position += count;
    return true;
}

bool ByteCursor::Seek(size_t offset) {
    if (offset > data.size()) {
        overran = true;
        return false;
    }
    position = offset;
    return true;
}

void ByteWriter::U16(uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

// Appended by size and copy: g++ 12 warns falsely about vector::insert here.
void ByteWriter::Bytes(std::span<const uint8_t> values) {
    // `values` must not point into `bytes`, as the resize may move the storage.
    const size_t at = bytes.size();
    bytes.resize(at + values.size());
    if (!values.empty()) std::memcpy(bytes.data() + at, values.data(), values.size());
}

void ByteWriter::Text(const std::string& text) {
    Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// at() throws when the four bytes are not all there, so the place must have been written before.
void ByteWriter::PatchU32(size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace gv
