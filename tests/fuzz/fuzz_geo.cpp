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

// Merges the input into a small object, which must stay whole: reading
// straight into one reused record keeps each run cheap (the scratch copy of
// the loaders is tested apart).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto object = std::make_unique<gv::ObjectRecord>();
    QuietMessages messages;
    gv::resetObject(*object);
    gv::AppendVertex(*object, {1, 2, 3, 0, 0, 0});
    size_t end = 0;
    const uint32_t triangle[11] = {gv::FACE_TRIANGLE, 7};
    gv::AppendFaceRecord(*object, end, triangle);
    if (gv::ReadGeo({data, size}, *object, messages) && !gv::countFaces(*object, messages)) __builtin_trap();
    return 0;
}
