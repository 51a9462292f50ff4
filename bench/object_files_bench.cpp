#include <benchmark/benchmark.h>

#include <memory>

#include "formats/byte_cursor.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/obx_format.h"
#include "formats/studio3ds_reader.h"
#include "model/object_append.h"
#include "silent_messages.h"

namespace {

using QuietMessages = gv::bench::SilentMessages;

constexpr int COLUMNS = 100;
constexpr int ROWS = 80;  // 8000 vertices

// A wavy 100 x 80 grid with normals and 8000 textured triangles.
std::unique_ptr<gv::ObjectRecord> MaximalObject() {
    auto object = std::make_unique<gv::ObjectRecord>();
    gv::resetObject(*object);
    object->textureName = "bench.pcx";
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            gv::AppendVertex(*object, {c * 40000, (r * c % 7) * 12345, r * 40000, 0, gv::FIXED_ONE, 0});
    size_t end = 0;
    for (int i = 0; object->stats.faceCount < gv::MAX_FACES; ++i) {
        const uint32_t r = uint32_t(i / (2 * (COLUMNS - 1))), c = uint32_t(i / 2 % (COLUMNS - 1));
        const uint32_t a = r * COLUMNS + c, b = a + 1, d = a + COLUMNS;
        const uint32_t triangle[11] = {gv::FACE_TRIANGLE, 0x00FF7FFF, i % 2 ? b : a, i % 2 ? d + 1 : b, d,
                                       uint32_t(c * 100), uint32_t(r * 100), 4096, 4096, 12288, 8000};
        gv::AppendFaceRecord(*object, end, triangle);
    }
    return object;
}

// The same mesh as a 3D Studio file: one object block, one mesh.
std::vector<uint8_t> Encode3ds(const gv::ObjectRecord& object) {
    gv::ByteWriter w;
    const auto open = [&](uint16_t id) {
        w.U16(id);
        w.U32(0);
        return w.bytes.size() - 4;
    };
    const auto close = [&](size_t lengthAt) { w.PatchU32(lengthAt, uint32_t(w.bytes.size() - (lengthAt - 2))); };
    const size_t main = open(0x4D4D), editor = open(0x3D3D), block = open(0x4000);
    w.Text(std::string("Grid", 5));
    const size_t mesh = open(0x4100), vertices = open(0x4110);
    w.U16(uint16_t(object.vertexCount));
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const gv::Vertex& v = object.vertices[i];
        w.F32(v.x / 65536.0f), w.F32(-v.z / 65536.0f), w.F32(v.y / 65536.0f);
    }
    close(vertices);
    const size_t faces = open(0x4120);
    w.U16(uint16_t(object.stats.faceCount));
    gv::ForEachFace(object.faces, [&](gv::ConstFaceView face, const gv::FacePlace&) {
        for (int k = 0; k < 3; ++k) w.U16(uint16_t(face.vertex(k)));
        w.U16(7);
    });
    for (size_t at : {faces, mesh, block, editor, main}) close(at);
    return w.bytes;
}

void Load(benchmark::State& state, const std::vector<uint8_t>& file, const gv::ObjectReader& reader) {
    QuietMessages messages;
    auto object = std::make_unique<gv::ObjectRecord>();
    for (auto _ : state) {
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
