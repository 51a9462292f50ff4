#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "model/object_append.h"
#include "model/silent_messages.h"
#include "fuzz_require.h"
#include "object_after_read.h"

namespace gv::fuzz {

// Reads the input into an empty object (inputs of odd length) or merges it
// into a small one, which must stay whole, and goes on with it as the editor
// would: reading straight into one reused record keeps each run cheap (the
// scratch copy of the loaders is tested apart).
template <class Reader>
int FuzzObjectReader(const uint8_t* data, size_t size, Reader read) {
    static const auto object = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    resetObject(*object);
    if (size % 2 == 0) {
        AppendVertex(*object, {1, 2, 3, 0, 0, 0});
        size_t end = 0;
        const uint32_t triangle[11] = {FACE_TRIANGLE, 7};
        AppendFaceRecord(*object, end, triangle);
    }
    if (!read(std::span<const uint8_t>(data, size), *object, messages)) return 0;
    Require(countFaces(*object, messages).has_value());
    ContinueAfterObjectRead(*object, static_cast<int>(size / 2 % 4));
    return 0;
}

}  // namespace gv::fuzz
