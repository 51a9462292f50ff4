// One whole frame of the 3D view (BeginFrame, ProjectVertex of every vertex,
// SetMaterial, DrawTriangle of every triangle, EndFrame) on the reference
// scenes: one normalised-cube sphere and 27 overlapping smaller ones, seen
// from outside, and the first sphere wound the other way round. The CPU
// column is the whole process's CPU time per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/fixed.h"
#include "reference_scenes.h"
#include "thread_cases.h"
#include "render/draw_triangle.h"
#include "render/end_frame.h"
#include "render/projection.h"
#include "render/render_capacities.h"
#include "render/render_context.h"
#include "render/thread_pool.h"

namespace gv {
namespace {

using bench::Scene;
using bench::SceneVertex;
using bench::SphereScene;
using bench::ClusterScene;

struct Texture {
    std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256);
    std::array<uint8_t, 768> palette{};
    Texture() {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) texels[y * 256 + x] = static_cast<uint8_t>(x ^ y);
        }
        for (int k = 0; k < 256; ++k) {
            palette[3 * k] = static_cast<uint8_t>(k);
            palette[3 * k + 1] = static_cast<uint8_t>((7 * k + 64) % 256);
            palette[3 * k + 2] = static_cast<uint8_t>(255 - k);
        }
    }
};

enum class FillChoice { Flat, Gouraud, Textured };

// Triangles of the last frame wholly inside the view and counter-clockwise on
// the screen: those the renderer draws.
double FacingTriangles(const Scene& scene, const std::vector<RenderVertex*>& projected) {
    int count = 0;
    for (const auto& t : scene.triangles) {
        const RenderVertex *a = projected[t[0]], *b = projected[t[1]], *c = projected[t[2]];
        if (!a || !b || !c || a->clipCode != CLIP_INSIDE || b->clipCode != CLIP_INSIDE || c->clipCode != CLIP_INSIDE)
            continue;
        const int64_t cross = int64_t{b->sx - a->sx} * (c->sy - a->sy) - int64_t{c->sx - a->sx} * (b->sy - a->sy);
        if (cross < 0) ++count;
    }
    return count;
}

// Every benchmark runs on one pool (GV_THREADS, else every usable CPU), with
// 1, 2, 4 and 8 of its threads, all of them, and as many as the editor takes
// at the frame's size ("auto").
ThreadPool& Threads() {
    static ThreadPool threads;
    return threads;
}

void RenderFrame(benchmark::State& state, const Scene& scene, FillChoice fill, int width, int height,
                 unsigned threads) {
    const Texture texture;
    Material material;
    material.texels = texture.texels.data();
    material.palette = texture.palette.data();
    material.textureHeight = material.textureWidth = 256;
    material.tintR = material.tintG = material.tintB = 248;
    material.shadingKind = fill == FillChoice::Gouraud ? SHADING_GOURAUD : SHADING_FLAT;
    material.fillKind = fill == FillChoice::Textured ? FILL_TEXTURE : FILL_COLOR;

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    auto context = RendererCreate();
    const RenderCapacities capacities = EditorRenderCapacities(height);
    if (!context || !RendererInit(*context, static_cast<int16_t>(width), static_cast<int16_t>(height),
                                  PIXEL_FORMAT_XRGB, pixels.data(), capacities.vertices, capacities.spanNodes)) {
        state.SkipWithError("renderer initialisation failed");
        return;
    }
    SetRenderBands(*context, threads > 1 ? &Threads() : nullptr, EditorBandCount(threads, height), threads);
    std::vector<RenderVertex*> projected(scene.vertices.size());
    uint32_t dropped = 0;
    for (auto _ : state) {
        BeginFrame(*context, 90.0f);
        for (size_t i = 0; i < scene.vertices.size(); ++i) {
            const SceneVertex& v = scene.vertices[i];
            projected[i] = ProjectVertex(*context, v.position, v.r, v.g, v.b);
            if (projected[i] != nullptr) {
                projected[i]->u = v.u;
                projected[i]->v = v.v;
            }
        }
        SetMaterial(*context, &material);
        for (const auto& t : scene.triangles) {
            RenderVertex *p = projected[t[0]], *q = projected[t[1]], *r = projected[t[2]];
            if (p && q && r) DrawTriangle(*context, *p, *q, *r);
        }
        EndFrame(*context, 0x808080);
        dropped = context->spansDropped;
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["dropped"] = dropped;
    state.counters["triangles"] = static_cast<double>(scene.triangles.size());
    state.counters["facing"] = FacingTriangles(scene, projected);
}

void RegisterAll() {
    static const Scene sphere = SphereScene();
    static const Scene cluster = ClusterScene();
    // The far half seen from inside: four fifths of the triangles drawn, in more, smaller spans.
    static const Scene inside = SphereScene(26, bench::Facing::Inside);
    const std::pair<const char*, FillChoice> fills[] = {
        {"flat", FillChoice::Flat}, {"gouraud", FillChoice::Gouraud}, {"textured", FillChoice::Textured}};
    const std::pair<int, int> sizes[] = {{320, 256}, {1024, 768}, {1920, 1080}};
    const std::pair<const char*, const Scene*> scenes[] = {
        {"RenderSphere", &sphere}, {"RenderCluster", &cluster}, {"RenderSphereInside", &inside}};
    for (const auto& [sceneName, scene] : scenes) {
        for (const auto& [fillName, fill] : fills) {
            for (const auto& [width, height] : sizes) {
                for (const auto& [threadsName, threads] : bench::ThreadCases(Threads().Size(), width, height)) {
                    const std::string name = std::string(sceneName) + "/" + fillName + "/" + std::to_string(width) +
                                             "x" + std::to_string(height) + "/threads:" + threadsName;
                    benchmark::RegisterBenchmark(name.c_str(), [scene, fill, width, height, threads](benchmark::State& state) {
                        RenderFrame(state, *scene, fill, width, height, threads);
                    })->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
                }
            }
        }
    }
}

const bool registered = (RegisterAll(), true);

}  // namespace
}  // namespace gv
