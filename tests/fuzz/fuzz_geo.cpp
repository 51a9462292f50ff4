#include <cstddef>
#include <cstdint>
#include <memory>

#include "formats/geo_reader.h"
#include "model/object_append.h"

namespace {

class QuietMessages : public gv::Messages {
public:
    void ShowMessage(std::string_view) override {}
    void FatalError(std::string_view) override {}
};

}  // namespace

// Opens the input into an empty object and merges it into a small one; a
// failed read must leave the merged-into object as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietMessages messages;
    const std::span<const uint8_t> bytes(data, size);
    auto object = std::make_unique<gv::ObjectRecord>();
    gv::resetObject(*object);
    gv::LoadObjectBytes(bytes, gv::LoadMode::Open, *object, gv::ReadGeo, messages);

    gv::resetObject(*object);
    gv::AppendVertex(*object, {1, 2, 3, 0, 0, 0});
    size_t end = 0;
    const uint32_t triangle[11] = {gv::FACE_TRIANGLE, 7};
    gv::AppendFaceRecord(*object, end, triangle);
    const auto before = std::make_unique<gv::ObjectRecord>(*object);
    if (!gv::LoadObjectBytes(bytes, gv::LoadMode::Merge, *object, gv::ReadGeo, messages) &&
        (object->vertexCount != before->vertexCount || object->faces != before->faces))
        __builtin_trap();
    return 0;
}
