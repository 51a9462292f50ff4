// The distance weld and vertex removal on generated meshes of the full 8000
// vertices: a triangle soup (every triangle with vertices of its own, as
// imported meshes come) and a long shared-vertex strip for the edge weld.
#include <benchmark/benchmark.h>

#include <memory>

#include "edit/vertex_delete.h"
#include "edit/vertex_remove.h"
#include "edit/vertex_weld.h"
#include "model/object_append.h"
#include "model/silent_messages.h"

namespace gv {
namespace {

constexpr Fixed16 UNIT = FIXED_ONE;

void AddTriangle(ObjectRecord& object, size_t& end, uint32_t a, uint32_t b, uint32_t c) {
    const uint32_t record[] = {FACE_TRIANGLE, 0x8000, a, b, c, 0, 0, 16384, 0, 0, 16384};
    AppendFaceRecord(object, end, record);
}

uint32_t AddVertex(ObjectRecord& object, Fixed16 x, Fixed16 y) {
    AppendVertex(object, Vertex{x, y, 0, 0, 0, FIXED_ONE});
    return object.vertexCount - 1;
}

// 43 x 31 grid cells of 10 units, two triangles each, every corner its own
// vertex: 2666 triangles, 7998 vertices (plus two loose ones), all selected.
std::unique_ptr<ObjectRecord> TriangleSoup() {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    size_t end = 0;
    auto corner = [&](int x, int y) { return AddVertex(*object, x * 10 * UNIT, y * 10 * UNIT); };
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 43; ++x) {
            const uint32_t a = corner(x, y), b = corner(x + 1, y), c = corner(x + 1, y + 1);
            AddTriangle(*object, end, a, b, c);
            const uint32_t d = corner(x, y), e = corner(x + 1, y + 1), f = corner(x, y + 1);
            AddTriangle(*object, end, d, e, f);
        }
    AddVertex(*object, -100 * UNIT, 0);
    AddVertex(*object, -200 * UNIT, 0);
    object->vertexSelected.fill(1);
    return object;
}

// Two rows of 4000 vertices one unit apart, 7998 triangles between them.
std::unique_ptr<ObjectRecord> Strip() {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    size_t end = 0;
    for (int i = 0; i < 4000; ++i) {
        AddVertex(*object, i * UNIT, 0);
        AddVertex(*object, i * UNIT, 3 * UNIT);
    }
    for (uint32_t i = 0; i + 1 < 4000; ++i) {
        AddTriangle(*object, end, 2 * i, 2 * i + 2, 2 * i + 1);
        AddTriangle(*object, end, 2 * i + 1, 2 * i + 2, 2 * i + 3);
    }
    object->vertexSelected.fill(1);
    return object;
}

void RunWeld(benchmark::State& state, const ObjectRecord& base, bool edgesOnly) {
    auto work = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    uint32_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *work = base;
        state.ResumeTiming();
        WeldByDistance(*work, 5.0f * UNIT, 25, true, edgesOnly, messages);
        left = work->vertexCount;
    }
    state.counters["welded"] = double(base.vertexCount - left);
}

void BM_WeldSoupAllSelected(benchmark::State& state) {
    const auto base = TriangleSoup();
    RunWeld(state, *base, false);
}
BENCHMARK(BM_WeldSoupAllSelected)->Unit(benchmark::kMillisecond);

// The dialog's defaults: the soup's coincident corners share no face.
void BM_WeldSoupEdgesOnly(benchmark::State& state) {
    const auto base = TriangleSoup();
    RunWeld(state, *base, true);
}
BENCHMARK(BM_WeldSoupEdgesOnly)->Unit(benchmark::kMillisecond);

void BM_WeldStripEdgesOnly(benchmark::State& state) {
    const auto base = Strip();
    RunWeld(state, *base, true);
}
BENCHMARK(BM_WeldStripEdgesOnly)->Unit(benchmark::kMillisecond);

// 1000 removals in a row from the front of the full soup (the longest shift
// of the tables), in the delete and in the weld form.
void RunRemovals(benchmark::State& state, bool weld) {
    const auto base = TriangleSoup();
    auto work = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        *work = *base;
        state.ResumeTiming();
        for (int n = 0; n < 1000; ++n) RemoveVertex(*work, 1, weld ? 0 : -1, messages);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_RemoveVertexDelete1000(benchmark::State& state) { RunRemovals(state, false); }
BENCHMARK(BM_RemoveVertexDelete1000)->Unit(benchmark::kMillisecond);

void BM_RemoveVertexWeld1000(benchmark::State& state) { RunRemovals(state, true); }
BENCHMARK(BM_RemoveVertexWeld1000)->Unit(benchmark::kMillisecond);

// Every other vertex of the soup selected and deleted at once.
void BM_DeleteVerticesHalf(benchmark::State& state) {
    auto base = TriangleSoup();
    for (int i = 0; i < MAX_VERTICES; ++i) base->vertexSelected[i] = i % 2;
    auto work = std::make_unique<ObjectRecord>();
    SilentMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        *work = *base;
        state.ResumeTiming();
        DeleteVertices(*work, messages);
    }
}
BENCHMARK(BM_DeleteVerticesHalf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gv
