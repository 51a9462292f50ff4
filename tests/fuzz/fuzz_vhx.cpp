// Feeds arbitrary bytes to the VHX reader; what follows the payload, split at
// its first zero byte, goes to the dirt-triangle and atom-face side files.
// A vehicle that opens must survive a save.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz_require.h"
#include "vehicle/vhx_format.h"
#include "vehicle/vhx_side_files.h"
#include "vehicle_after_read.h"

namespace {

// The runs must stay inside the table and the faces name existing atoms.
void CheckTables(const gv::VehicleRecord& v) {
    int32_t covered = 0;
    for (int32_t i = 0; i < v.atomCount; ++i) {
        const gv::AtomRecord& a = v.atoms[i];
        if (a.dirtCount == 0) continue;
        if (a.dirtStart < 0 || a.dirtStart + a.dirtCount > v.dirtTriangleCount) std::abort();
        covered += a.dirtCount;
    }
    if (covered != v.dirtTriangleCount) std::abort();
    for (int32_t i = 0; i < v.atomFaceCount; ++i) {
        const gv::AtomFace& f = v.atomFaces[i];
        if (!gv::IsAtomIndex(v, f.a) || !gv::IsAtomIndex(v, f.b) || !gv::IsAtomIndex(v, f.c)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto vehicle = std::make_unique<gv::VehicleRecord>();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t payload = 0;
    for (size_t i = 4; i < 8 && i < size; ++i) payload |= size_t(data[i]) << (8 * (i - 4));
    const size_t mainEnd = size < 8 ? size : 8 + std::min(payload, size - 8);
    const std::string_view rest = all.substr(mainEnd);
    const size_t zero = rest.find('\0');
    const std::string_view dirt = rest.substr(0, zero);
    const std::string_view faces = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);

    if (!gv::ReadVhx(std::span<const uint8_t>(data, size), *vehicle)) return 0;
    const bool refused = gv::ReadDirtSideFile(dirt, *vehicle).tooMany || gv::ReadAtomFaceSideFile(faces, *vehicle).tooMany;
    CheckTables(*vehicle);
    if (!refused) gv::fuzz::SaveVehicleAndReadBack(*vehicle);
    return 0;
}
