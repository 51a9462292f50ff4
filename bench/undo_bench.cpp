// The undo history on the largest documents: recording a step and undoing
// it after a move of every vertex of the maximal object, and the record at
// the end of a paint stroke on a 1024 x 1024 texture.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/undo_history.h"
#include "maximal_object.h"

namespace {

struct Documents {
    Documents(int textureSize) : object(gv::bench::MaximalObject()), vehicle(std::make_unique<gv::VehicleRecord>()) {
        object->vertexSelected.fill(1);
        texture.width = texture.height = textureSize;
        texture.texels.assign(size_t(textureSize) * size_t(textureSize), 7);
        gv::ResetHistory(history, Records());
    }
    gv::DocumentRecords Records() { return {*object, texture, *vehicle}; }
    void MoveEveryVertex() {
        for (uint32_t i = 0; i < object->vertexCount; ++i) object->vertices[i].x += gv::FIXED_ONE;
    }

    std::unique_ptr<gv::ObjectRecord> object;
    gv::TextureImage texture;
    std::unique_ptr<gv::VehicleRecord> vehicle;
    gv::UndoHistory history;
};

void RecordMoveOfMaximalObject(benchmark::State& state) {
    Documents documents(256);
    for (auto _ : state) {
        state.PauseTiming();
        documents.MoveEveryVertex();
        state.ResumeTiming();
        benchmark::DoNotOptimize(gv::RecordStep(documents.history, documents.Records(), "Move"));
    }
}
BENCHMARK(RecordMoveOfMaximalObject)->Unit(benchmark::kMillisecond);

void UndoMoveOfMaximalObject(benchmark::State& state) {
    Documents documents(256);
    for (auto _ : state) {
        state.PauseTiming();
        documents.MoveEveryVertex();
        gv::RecordStep(documents.history, documents.Records(), "Move");
        state.ResumeTiming();
        benchmark::DoNotOptimize(gv::UndoLastStep(documents.history, documents.Records()));
    }
}
BENCHMARK(UndoMoveOfMaximalObject)->Unit(benchmark::kMillisecond);

// What the end of a stroke costs: a few texels changed, the whole of both
// documents compared.
void RecordPaintStroke(benchmark::State& state) {
    Documents documents(1024);
    uint8_t colour = 0;
    for (auto _ : state) {
        ++colour;
        for (size_t i = 0; i < 64; ++i) documents.texture.texels[500 * 1024 + 300 + i] = colour;
        benchmark::DoNotOptimize(gv::RecordStep(documents.history, documents.Records(), "Paint"));
    }
}
BENCHMARK(RecordPaintStroke)->Unit(benchmark::kMillisecond);

}  // namespace
