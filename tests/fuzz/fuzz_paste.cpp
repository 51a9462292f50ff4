// Feeds arbitrary text to Paste on a small object: it must paste all of it
// or change nothing, and what it pasted must copy back as the same vertices.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "edit/clipboard_text.h"
#include "fuzz_require.h"
#include "model/object_append.h"
#include "model/silent_messages.h"

namespace {

// A triangle whose second vertex is selected.
void MakeSmallObject(gv::ObjectRecord& object) {
    gv::resetObject(object);
    for (gv::Fixed16 x : {0, gv::FIXED_ONE, 2 * gv::FIXED_ONE}) gv::AppendVertex(object, {x, x, 0, 0, 0, 0});
    object.vertexSelected = {0, 1, 0};
    size_t end = 0;
    const uint32_t triangle[11] = {gv::FACE_TRIANGLE, 7, 0, 1, 2};
    gv::AppendFaceRecord(object, end, triangle);
}

bool SameVertices(const gv::ObjectRecord& a, const gv::ObjectRecord& b) {
    return a.vertexCount == b.vertexCount &&
           std::equal(a.vertices.begin(), a.vertices.begin() + a.vertexCount, b.vertices.begin()) &&
           std::equal(a.vertexSelected.begin(), a.vertexSelected.begin() + a.vertexCount, b.vertexSelected.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto before = std::make_unique<gv::ObjectRecord>();
    static const auto object = std::make_unique<gv::ObjectRecord>();
    static const auto copied = std::make_unique<gv::ObjectRecord>();
    MakeSmallObject(*before);
    MakeSmallObject(*object);
    gv::SilentMessages messages;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gv::PasteResult result = gv::PasteText(*object, text, messages);
    gv::fuzz::Require(object->faces == before->faces && gv::countFaces(*object, messages).has_value());
    gv::fuzz::Require(object->vertexCount >= before->vertexCount && object->vertexCount <= gv::MAX_VERTICES);
    if (result != gv::PasteResult::Pasted || object->vertexCount == before->vertexCount) {
        gv::fuzz::Require(SameVertices(*object, *before));
        return 0;
    }
    // Copy takes the selection, which is now the pasted vertices alone: pasting
    // that again must give exactly them.
    MakeSmallObject(*copied);
    gv::fuzz::Require(gv::PasteText(*copied, gv::CopyText(*object), messages) == gv::PasteResult::Pasted);
    gv::fuzz::Require(SameVertices(*copied, *object));
    return 0;
}
