// One whole frame of the 3D view (BeginFrame, ProjectVertex of every vertex,
// SetMaterial, DrawTriangle of every triangle, EndFrame) on two scenes built
// here: one normalised-cube sphere, and 27 overlapping smaller ones.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/fixed.h"
#include "render/draw_triangle.h"
#include "render/end_frame.h"
#include "render/projection.h"
#include "render/render_capacities.h"
#include "render/render_context.h"

namespace gv {
namespace {

struct SceneVertex {
    Vec3Fix position;  // camera space
    int r, g, b;
    int32_t u, v;
};

struct Scene {
    std::vector<SceneVertex> vertices;
    std::vector<std::array<int, 3>> triangles;
};

struct Vec3D {
    double x, y, z;
};

// Cube faces +X, -X, +Y, -Y, +Z, -Z as (centre, u axis, v axis).
constexpr Vec3D FACES[6][3] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The sphere's orientation in camera space, rows of a rotation.
constexpr double ROTATION[3][3] = {{52, 0, 39}, {15, 60, -20}, {-36, 25, 48}};

Vec3Fix ToCamera(const Vec3D& p, const Vec3D& centre) {
    double out[3];
    const double in[3] = {p.x, p.y, p.z};
    for (int r = 0; r < 3; ++r) {
        out[r] = (ROTATION[r][0] * in[0] + ROTATION[r][1] * in[1] + ROTATION[r][2] * in[2]) / 65.0;
    }
    return {TruncateToInt32((out[0] + centre.x) * FIXED_ONE), TruncateToInt32((out[1] + centre.y) * FIXED_ONE),
            TruncateToInt32((out[2] + centre.z) * FIXED_ONE)};
}

void AddSphere(Scene& scene, double radius, int n, const Vec3D& centre) {
    for (int f = 0; f < 6; ++f) {
        const Vec3D& c = FACES[f][0];
        const Vec3D& u = FACES[f][1];
        const Vec3D& v = FACES[f][2];
        const int base = static_cast<int>(scene.vertices.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const double s = (2.0 * i - n) / n, t = (2.0 * j - n) / n;
                const Vec3D q{c.x + s * u.x + t * v.x, c.y + s * u.y + t * v.y, c.z + s * u.z + t * v.z};
                const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
                const Vec3D p{radius * q.x / length, radius * q.y / length, radius * q.z / length};
                scene.vertices.push_back({ToCamera(p, centre), 64 + 191 * i / n, 64 + 191 * j / n, 40 + 40 * f,
                                          16383 * i / n, 16383 * j / n});
            }
        }
        auto index = [&](int i, int j) { return base + i * (n + 1) + j; };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int a = index(i, j), b = index(i + 1, j), cc = index(i + 1, j + 1), d = index(i, j + 1);
                scene.triangles.push_back({a, cc, b});
                scene.triangles.push_back({a, d, cc});
            }
        }
    }
}

Scene SphereScene() {
    Scene scene;
    AddSphere(scene, 100.0, 26, {0, 0, -175.0});
    return scene;
}

Scene ClusterScene() {
    Scene scene;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) AddSphere(scene, 40.0, 10, {60.0 * x, 60.0 * y, -300.0 + 60.0 * z});
        }
    }
    return scene;
}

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

void RenderFrame(benchmark::State& state, const Scene& scene, FillChoice fill, int width, int height) {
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
    std::vector<RenderVertex*> projected(scene.vertices.size());
    uint32_t spans = 0, dropped = 0;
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
        spans = context->spanNodesInUse;
        dropped = context->spansDropped;
        EndFrame(*context, 0x808080);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["spans"] = spans;
    state.counters["dropped"] = dropped;
    state.counters["triangles"] = static_cast<double>(scene.triangles.size());
}

void RegisterAll() {
    static const Scene sphere = SphereScene();
    static const Scene cluster = ClusterScene();
    const std::pair<const char*, FillChoice> fills[] = {
        {"flat", FillChoice::Flat}, {"gouraud", FillChoice::Gouraud}, {"textured", FillChoice::Textured}};
    const std::pair<int, int> sizes[] = {{320, 256}, {1024, 768}, {1920, 1080}};
    const std::pair<const char*, const Scene*> scenes[] = {{"RenderSphere", &sphere}, {"RenderCluster", &cluster}};
    for (const auto& [sceneName, scene] : scenes) {
        for (const auto& [fillName, fill] : fills) {
            for (const auto& [width, height] : sizes) {
                const std::string name = std::string(sceneName) + "/" + fillName + "/" + std::to_string(width) +
                                         "x" + std::to_string(height);
                benchmark::RegisterBenchmark(name.c_str(), [scene, fill, width, height](benchmark::State& state) {
                    RenderFrame(state, *scene, fill, width, height);
                })->Unit(benchmark::kMicrosecond);
            }
        }
    }
}

const bool registered = (RegisterAll(), true);

}  // namespace
}  // namespace gv
