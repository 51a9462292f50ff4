/*
 * Times writing and reading the maximal object as GEO text and OBX binary, and importing it from
 * 3D Studio bytes. The inputs of the three readers are encoded in memory before the timed loop, so
 * no disk access or encoding counts towards them. The readers share one loop, which takes the
 * format's reader as a parameter, and throughput is reported in bytes of the encoded file.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "formats/byte_cursor.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "formats/studio3ds_reader.h"
#include "maximal_object.h"
#include "model/object_append.h"
#include "model/silent_messages.h"

namespace {

using QuietMessages = gv::SilentMessages;
using gv::bench::MaximalObject;

// The same mesh as a 3D Studio file: one object block, one mesh.
std::vector<uint8_t> Encode3ds(const gv::ObjectRecord& object) {
    gv::ByteWriter w;
    // Writes a chunk's id and a zero length, and returns where that length stands so that close
    // can fill it in.
    const auto open = [&](uint16_t id) {
        w.U16(id);
        w.U32(0);
        return w.bytes.size() - 4;
    };
    // The length covers the chunk's own header, hence the step back over the 2-byte id: an empty
    // chunk has length 6.
    const auto close = [&](size_t lengthAt) { w.PatchU32(lengthAt, uint32_t(w.bytes.size() - (lengthAt - 2))); };
    const size_t main = open(0x4D4D), editor = open(0x3D3D), block = open(0x4000);
    // The count of 5 takes in the terminating zero after the four letters.
    w.Text(std::string("Grid", 5));
    const size_t mesh = open(0x4100), vertices = open(0x4110);
    w.U16(uint16_t(object.vertexCount));
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const gv::Vertex& v = object.vertices[i];
        // Fixed point becomes float, and the axes are turned: (x, y, z) is stored as (x, -z, y).
        w.F32(v.x / 65536.0f), w.F32(-v.z / 65536.0f), w.F32(v.y / 65536.0f);
    }
    close(vertices);
    const size_t faces = open(0x4120);
    w.U16(uint16_t(object.stats.faceCount));
    gv::ForEachFace(object.faces, [&](gv::ConstFaceView face, const gv::FacePlace&) {
        for (int k = 0; k < 3; ++k) w.U16(uint16_t(face.vertex(k)));
        w.U16(7);
    });
    // These five all end at the last byte written, whereas the vertex chunk had to be closed
    // before the face chunk began.
    for (size_t at : {faces, mesh, block, editor, main}) close(at);
    return w.bytes;
}

void Load(benchmark::State& state, const std::vector<uint8_t>& file, const gv::ObjectReader& reader) {
    QuietMessages messages;
    auto object = std::make_unique<gv::ObjectRecord>();
    for (auto _ : state) {
        // The record is reused, so it is emptied before each read, and that time is part of the
        // result.
        gv::resetObject(*object);
        if (!gv::LoadObjectBytes(file, gv::LoadMode::Open, *object, reader, messages)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(object->vertexCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void WriteGeoText(benchmark::State& state) {
    const auto object = MaximalObject();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = gv::EncodeGeo(*object);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void ReadGeoText(benchmark::State& state) {
    const std::string text = gv::EncodeGeo(*MaximalObject());
    Load(state, {text.begin(), text.end()}, gv::ReadGeo);
}

void WriteObxBinary(benchmark::State& state) {
    const auto object = MaximalObject();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto file = gv::EncodeObx(*object);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void ReadObxBinary(benchmark::State& state) { Load(state, gv::EncodeObx(*MaximalObject()), gv::ReadObx); }

void Import3ds(benchmark::State& state) { Load(state, Encode3ds(*MaximalObject()), gv::Read3ds); }

}  // namespace

BENCHMARK(WriteGeoText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGeoText)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteObxBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadObxBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(Import3ds)->Unit(benchmark::kMillisecond);
