#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

// Reads little-endian values from a byte span and never past its end: a read
// that does not fit returns false, leaves the output alone and marks the cursor.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : data(bytes) {}

    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadU32(uint32_t& out);
    bool ReadI32(int32_t& out);
    bool ReadF32(float& out);
    bool ReadBytes(std::span<uint8_t> out);
    bool Skip(size_t count);
    // Moves to an absolute offset within the data (the end included).
    bool Seek(size_t offset);

    size_t Position() const { return position; }
    size_t Remaining() const { return data.size() - position; }
    bool AtEnd() const { return position == data.size(); }
    bool Overran() const { return overran; }
    std::span<const uint8_t> Rest() const { return data.subspan(position); }

private:
    bool Fits(size_t count);
    std::span<const uint8_t> data;
    size_t position = 0;
    bool overran = false;
};

// Appends little-endian values to a byte vector.
class ByteWriter {
public:
    void U8(uint8_t value) { bytes.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void F32(float value);
    void Bytes(std::span<const uint8_t> values);
    void Text(const std::string& text);
    // Overwrites four bytes written earlier (a size known only at the end).
    void PatchU32(size_t offset, uint32_t value);

    std::vector<uint8_t> bytes;
};

}  // namespace gv
