#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

enum class LoadMode { Open, Merge };

// Appends a file's object to the record it is given; false when the data is
// not a valid file of its format (after reporting why).
using ObjectReader = std::function<bool(std::span<const uint8_t>, ObjectRecord&, Messages&)>;

struct ObjectFormat {
    ObjectReader read;
    size_t maxBytes;            // more than any valid file of the format can hold
    const char* invalidText;    // shown for a file larger than that
    const char* cannotOpenText; // shown when the file cannot be opened; null: silent
};

// Open (reset first) or Merge a file into `object`. The reader works on a
// scratch copy that replaces `object` only on success, so a failed read leaves
// the document exactly as it was.
bool LoadObjectFile(const std::string& path, LoadMode mode, ObjectRecord& object,
                    const ObjectFormat& format, Messages& messages);

// The same on bytes already in memory.
bool LoadObjectBytes(std::span<const uint8_t> bytes, LoadMode mode, ObjectRecord& object,
                     const ObjectReader& reader, Messages& messages);

}  // namespace gv
