// Feeds arbitrary text to the VHD reader.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "vehicle/vhd_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto vehicle = std::make_unique<gv::VehicleRecord>();
    gv::ReadVhd(std::span<const uint8_t>(data, size), *vehicle);
    for (int32_t i = 0; i < vehicle->linkCount; ++i)
        if (!gv::IsAtomIndex(*vehicle, vehicle->links[i].atomA) || !gv::IsAtomIndex(*vehicle, vehicle->links[i].atomB))
            std::abort();
    return 0;
}
