#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gv {

struct FileContents {
    enum Status { OK, CANNOT_OPEN, TOO_LARGE } status = CANNOT_OPEN;
    std::vector<uint8_t> bytes;
};

// Reads a whole file; TOO_LARGE past maxBytes (more than any file of the
// format can hold), so that a huge file is never read into memory.
FileContents ReadWholeFile(const std::string& path, size_t maxBytes);

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when everything was written, so a failed save never
// destroys the old file. False when anything failed; the target is untouched.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace gv
