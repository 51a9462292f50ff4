#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gv {

// Reads a whole file. Nothing when it cannot be opened or read, or when it is
// larger than maxBytes (no reader of ours needs more than that).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes);

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when everything was written, so a failed save never
// destroys the old file. False when anything failed; the target is untouched.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace gv
