#include <cstddef>
#include <cstdint>
#include <variant>

#include "fuzz_support.h"
#include "interchange/hand_back.h"
#include "interchange/model_conversion.h"

// The importer's answer, read as the editor reads it and, when it is taken,
// turned into the object through the same conversion an import uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gv::fuzz::FuzzObjectReader(data, size, [](std::span<const uint8_t> bytes, gv::ObjectRecord& object,
                                                     gv::Messages& messages) {
        auto read = gv::ReadHandBack(bytes);
        const auto* mesh = std::get_if<gv::ImportedMesh>(&read);
        if (!mesh) return false;
        gv::fuzz::Require(gv::WriteHandBack(*mesh).size() == bytes.size());
        return gv::AppendImportedMesh(*mesh, {}, object, messages);
    });
}
