// The drop test's substep on a vehicle of the full 200 atoms and 500 links:
// a 5 x 5 x 8 lattice of atoms one unit apart, its edges as rods and, to the
// 500, face diagonals as springs.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/vec_math.h"
#include "physics/drop_test.h"

namespace gv {
namespace {

constexpr int NX = 5, NY = 5, NZ = 8;

// x runs fastest, then y, then z, which must match the order in which Lattice creates the atoms:
// the last one, (4, 4, 7), gets (7 * 5 + 4) * 5 + 4 = 199.
int AtomAt(int x, int y, int z) { return (z * NY + y) * NX + x; }

void AddLink(VehicleRecord& v, int a, int b, Fixed16 force) {
    // A full table drops further links silently, and Lattice counts on that to stop at the
    // capacity.
    if (v.linkCount == MAX_LINKS) return;
    LinkRecord& link = v.links[v.linkCount++];
    link.atomA = a;
    link.atomB = b;
    link.force = force;
    // The length is measured from the atoms, so both need their positions before they are linked.
    link.length = VecLength(VecSub(AtomPosition(v.atoms[b]), AtomPosition(v.atoms[a])));
    link.max = link.length + (link.length >> 1);
}

std::unique_ptr<VehicleRecord> Lattice() {
    auto v = std::make_unique<VehicleRecord>();
    for (int z = 0; z < NZ; ++z)
        for (int y = 0; y < NY; ++y)
            for (int x = 0; x < NX; ++x) SetAtomPosition(v->atoms[v->atomCount++], {x * FIXED_ONE, y * FIXED_ONE, z * FIXED_ONE});
    const int steps[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    // The edge directions come first and give 160 + 160 + 175 = 495 links. Only five diagonals,
    // all in the layer z = 0, then fit into the 500.
    for (int s = 0; s < 6; ++s)
        for (int z = 0; z + steps[s][2] < NZ; ++z)
            for (int y = 0; y + steps[s][1] < NY; ++y)
                for (int x = 0; x + steps[s][0] < NX; ++x)
                    AddLink(*v, AtomAt(x, y, z), AtomAt(x + steps[s][0], y + steps[s][1], z + steps[s][2]),
                            s < 3 ? NEW_LINK_FORCE : 0x4000);
    return v;
}

void BM_DropSubstep(benchmark::State& state) {
    const auto vehicle = Lattice();
    DropTest test = StartDropTest(*vehicle);
    // One test runs on through all iterations, so a substep starts from the state the previous one
    // left.
    for (auto _ : state) {
        DropSubstep(test);
        benchmark::DoNotOptimize(test.position.data());
    }
    state.counters["atoms"] = double(test.position.size());
    state.counters["links"] = double(test.links.size());
    state.counters["substeps/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DropSubstep);

}  // namespace
}  // namespace gv
