// Feeds arbitrary bytes to the VHC readers, as a vehicle and as an object;
// what each read must survive what the editor does next.
#include <cstdint>
#include <memory>

#include "formats/object_loading.h"
#include "fuzz_require.h"
#include "model/silent_messages.h"
#include "object_after_read.h"
#include "vehicle/vhc_format.h"
#include "vehicle_after_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto vehicle = std::make_unique<gv::VehicleRecord>();
    static auto object = std::make_unique<gv::ObjectRecord>();
    const std::span<const uint8_t> bytes(data, size);
    if (gv::ReadVhc(bytes, *vehicle)) {
        gv::fuzz::Require(vehicle->atomCount >= 0 && vehicle->atomCount <= gv::MAX_ATOMS);
        for (int32_t i = 0; i < vehicle->linkCount; ++i)
            gv::fuzz::Require(gv::IsAtomIndex(*vehicle, vehicle->links[i].atomA) &&
                              gv::IsAtomIndex(*vehicle, vehicle->links[i].atomB));
        gv::fuzz::SaveVehicleAndReadBack(*vehicle);
    }
    gv::SilentMessages messages;
    gv::resetObject(*object);
    if (gv::LoadObjectBytes(bytes, gv::LoadMode::Open, *object, gv::ReadVhcObject, messages))
        gv::fuzz::ContinueAfterObjectRead(*object, static_cast<int>(size % 4));
    return 0;
}
