// Feeds arbitrary bytes to the VHC readers, as a vehicle and as an object.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "formats/object_loading.h"
#include "model/messages.h"
#include "vehicle/vhc_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto vehicle = std::make_unique<gv::VehicleRecord>();
    static auto object = std::make_unique<gv::ObjectRecord>();
    const std::span<const uint8_t> bytes(data, size);
    gv::ReadVhc(bytes, *vehicle);
    if (vehicle->atomCount < 0 || vehicle->atomCount > gv::MAX_ATOMS) std::abort();
    for (int32_t i = 0; i < vehicle->linkCount; ++i)
        if (!gv::IsAtomIndex(*vehicle, vehicle->links[i].atomA) || !gv::IsAtomIndex(*vehicle, vehicle->links[i].atomB))
            std::abort();
    gv::fuzz::QuietMessages messages;
    gv::resetObject(*object);
    gv::LoadObjectBytes(bytes, gv::LoadMode::Open, *object, gv::ReadVhcObject, messages);
    return 0;
}
