// The structure check of a vehicle at the tables' capacity: 200 atoms in a
// tube of 50 square rings, 500 rigid links (rings, rails and some of the
// side diagonals), so that the rigidity analysis has floppy modes to name.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/object.h"
#include "physics/vehicle_check.h"

namespace {

constexpr int RINGS = 50, SIDES = 4;

void AddLink(gv::VehicleRecord& v, int32_t a, int32_t b) {
    if (v.linkCount == gv::MAX_LINKS) return;
    gv::LinkRecord& link = v.links[v.linkCount++];
    link = {a, b, 0, gv::NEW_LINK_FORCE, 0, 0};
    const gv::Vec3Fix p = gv::AtomPosition(v.atoms[a]), q = gv::AtomPosition(v.atoms[b]);
    link.length = static_cast<gv::Fixed16>(std::hypot(double(q.x - p.x), double(q.y - p.y), double(q.z - p.z)));
    link.max = link.length * 2;
}

std::unique_ptr<gv::VehicleRecord> Tube() {
    auto v = std::make_unique<gv::VehicleRecord>();
    for (int ring = 0; ring < RINGS; ++ring)
        for (int side = 0; side < SIDES; ++side) {
            const double angle = side * 1.5707963 + ring * 0.01;  // a slight twist keeps it out of special positions
            gv::SetAtomPosition(v->atoms[v->atomCount++], {gv::Fixed16(std::cos(angle) * 65536 * 2),
                                                           gv::Fixed16(std::sin(angle) * 65536 * 2), ring * 65536});
        }
    for (int ring = 0; ring < RINGS; ++ring)
        for (int side = 0; side < SIDES; ++side) AddLink(*v, ring * SIDES + side, ring * SIDES + (side + 1) % SIDES);
    for (int ring = 0; ring + 1 < RINGS; ++ring)
        for (int side = 0; side < SIDES; ++side) AddLink(*v, ring * SIDES + side, (ring + 1) * SIDES + side);
    for (int ring = 0; ring + 1 < RINGS; ++ring)
        for (int side = 0; side < SIDES; side += 2)
            AddLink(*v, ring * SIDES + side, (ring + 1) * SIDES + (side + 1) % SIDES);
    return v;
}

void CheckFullVehicle(benchmark::State& state) {
    const auto vehicle = Tube();
    auto object = std::make_unique<gv::ObjectRecord>();
    for (auto _ : state) benchmark::DoNotOptimize(gv::CheckVehicle({*vehicle, *object, 256, 256}));
    state.counters["links"] = vehicle->linkCount;
}
BENCHMARK(CheckFullVehicle)->Unit(benchmark::kMillisecond);

}  // namespace
