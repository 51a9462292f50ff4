// Feeds arbitrary text to the VHD reader; what it read must survive a save.
#include <cstdint>
#include <memory>

#include "fuzz_require.h"
#include "vehicle/vhd_format.h"
#include "vehicle_after_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto vehicle = std::make_unique<gv::VehicleRecord>();
    if (!gv::ReadVhd(std::span<const uint8_t>(data, size), *vehicle)) return 0;
    for (int32_t i = 0; i < vehicle->linkCount; ++i)
        gv::fuzz::Require(gv::IsAtomIndex(*vehicle, vehicle->links[i].atomA) &&
                          gv::IsAtomIndex(*vehicle, vehicle->links[i].atomB));
    gv::fuzz::SaveVehicleAndReadBack(*vehicle);
    return 0;
}
