#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "model/messages.h"
#include "model/object_append.h"

namespace gv::fuzz {

class QuietMessages : public Messages {
public:
    void ShowMessage(std::string_view) override {}
    void FatalError(std::string_view) override {}
};

// Merges the input into a small object, which must stay whole: reading
// straight into one reused record keeps each run cheap (the scratch copy of
// the loaders is tested apart).
template <class Reader>
int FuzzObjectReader(const uint8_t* data, size_t size, Reader read) {
    static const auto object = std::make_unique<ObjectRecord>();
    QuietMessages messages;
    resetObject(*object);
    AppendVertex(*object, {1, 2, 3, 0, 0, 0});
    size_t end = 0;
    const uint32_t triangle[11] = {FACE_TRIANGLE, 7};
    AppendFaceRecord(*object, end, triangle);
    if (read(std::span<const uint8_t>(data, size), *object, messages) && !countFaces(*object, messages))
        __builtin_trap();
    return 0;
}

}  // namespace gv::fuzz
