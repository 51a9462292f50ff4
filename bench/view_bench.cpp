// ComposeFrame of both views on the reference scenes turned into objects
// (each within the 8000 faces an object holds), with a vehicle, the wire
// overlay, the ground grid and the UV layout all drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <algorithm>

#include "model/object_append.h"
#include "model/silent_messages.h"
#include "model/vehicle.h"
#include "reference_scenes.h"
#include "render/render_capacities.h"
#include "thread_cases.h"
#include "texture/texture_image.h"
#include "texture/texture_view.h"
#include "view/frame_composition.h"

namespace gv {
namespace {

// The scene's camera space becomes object space under a camera at the origin.
std::unique_ptr<ObjectRecord> ObjectOf(const bench::Scene& scene) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    for (const bench::SceneVertex& v : scene.vertices) {
        // Positions and normals are copied without scaling, in scene order, so the triangles'
        // vertex indices stay valid for the object.
        AppendVertex(*object, {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
    }
    size_t end = 0;
    for (const auto& t : scene.triangles) {
        // Words 2 to 4 hold the vertex indices and words 5 to 10 three u, v pairs: corner k = 1
        // fills words 7 and 8.
        uint32_t record[11] = {FACE_TRIANGLE, 0x7FFF, uint32_t(t[0]), uint32_t(t[1]), uint32_t(t[2])};
        for (int k = 0; k < 3; ++k) {
            record[5 + 2 * k] = uint32_t(scene.vertices[t[k]].u);
            record[6 + 2 * k] = uint32_t(scene.vertices[t[k]].v);
        }
        // A refused face ends the loop and leaves the object with the faces appended so far. The
        // end position lives outside the loop because each append carries on from the one before.
        if (!AppendFaceRecord(*object, end, record)) break;
    }
    return object;
}

// A ring of 12 atoms around the scene, each linked to the next two, with a
// dirt triangle each.
std::unique_ptr<VehicleRecord> Ring() {
    auto vehicle = std::make_unique<VehicleRecord>();
    vehicle->atomCount = 12;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * 3.14159265 / 6;
        // The atoms lie 30 degrees apart on an ellipse of 120 by 90 units at z = -200; i = 3 lands
        // at about x = 0, y = 90.
        vehicle->atoms[i] = {TruncateToInt32(120 * std::cos(angle) * FIXED_ONE),
                             TruncateToInt32(90 * std::sin(angle) * FIXED_ONE), -200 * FIXED_ONE, 6 * FIXED_ONE,
                             0, i, 1};
        // Atom i owns links 2i and 2i + 1, and the modulo closes the ring: atom 11 links to atoms
        // 0 and 1. The last field cycles through 0, 0.5 and 1 in fixed point.
        vehicle->links[2 * i] = {i, (i + 1) % 12, 0, (i % 3) * FIXED_ONE / 2};
        vehicle->links[2 * i + 1] = {i, (i + 2) % 12, 0, 16 * FIXED_ONE};
        // Twelve passes share six slots, so passes 6 to 11 replace the earlier faces: slot 0 ends
        // with atoms 6, 7 and 10.
        vehicle->atomFaces[i % 6] = {i % 12, (i + 1) % 12, (i + 4) % 12};
        // The triangles step down the diagonal by 20; the last spans 220 to 235 and so stays
        // within the 256 x 256 texture.
        const Fixed16 s = (i * 20) * FIXED_ONE;
        vehicle->dirtTriangles[i] = {s, s, s + 15 * FIXED_ONE, s, s, s + 15 * FIXED_ONE};
    }
    // The counts must match what the loop filled: two links for each of 12 atoms, and six face
    // slots.
    vehicle->linkCount = 24;
    vehicle->atomFaceCount = 6;
    vehicle->dirtTriangleCount = 12;
    return vehicle;
}

enum class Look { Textured, Wireframe };

// Does all the setup before the loop, so that only ComposeFrame and the two optimiser barriers are
// timed.
void Compose(benchmark::State& state, const ObjectRecord& source, Look look, int width, int height, unsigned threads) {
    // The flags below are changed on a copy, because the source object is shared by the other
    // registered cases.
    auto object = std::make_unique<ObjectRecord>(source);
    const bool textured = look == Look::Textured;
    // The look reaches the frame only through these three flag arrays: Textured sets them all,
    // Wireframe clears them all.
    object->faceSelected.fill(textured);
    object->vertexSelected.fill(textured);
    object->stSelected.fill(textured);
    const auto vehicle = Ring();
    TextureImage texture;
    TextureView textureView;
    NewTexture(texture, textureView, 256, 256);
    // Each texel is its row xor its column: i = 0x0305 is row 3, column 5, and gives 6.
    for (size_t i = 0; i < texture.texels.size(); ++i) texture.texels[i] = static_cast<uint8_t>((i >> 8) ^ i);
    Camera camera;
    camera.cameraDistance = 0;
    ViewSettings settings;
    settings.drawGrid = 1;
    const SelectionRect rect{20, 20, 200, 180, RECT_VIEW};
    const ZoomAnchor anchor{8192, 8192, true};
    auto frame = std::make_unique<ViewFrame>();
    // The texture target stays 256 x 256 in every case, so only the view's target follows the
    // benchmark's size.
    if (!ResizeFrameTarget(*frame, DRAW_TARGET_VIEW, width, height) ||
        !ResizeFrameTarget(*frame, DRAW_TARGET_TEXTURE, 256, 256)) {
        state.SkipWithError("targets could not be made");
        return;
    }
    RenderTargets& targets = frame->canvas.targets;
    if (threads == 1) {  // no pool at all: one band, and the texture window drawn in turn
        // The renderer gets a null pool before the pool itself is destroyed, so it is not left
        // with a pointer to it.
        SetRenderBands(*targets.renderer, nullptr, 1);
        targets.threads.reset();
    } else {
        SetRenderBands(*targets.renderer, targets.threads.get(), EditorBandCount(threads, height), threads);
    }
    const FrameScene scene{*object, texture, textureView, *vehicle, camera, settings, rect, anchor};
    SilentMessages messages;
    for (auto _ : state) {
        ComposeFrame(*frame, scene, messages, {});
        // These two calls make the compiler treat the pixels as read, so it cannot drop the
        // drawing as unused work.
        benchmark::DoNotOptimize(frame->canvas.targets.targets[0].pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = object->stats.faceCount;
    state.counters["vertices"] = object->vertexCount;
}

void RegisterAll() {
    // The objects are static because the registered lambdas keep raw pointers to them and run
    // after this function has returned.
    static const auto sphere = ObjectOf(bench::SphereScene(25));    // 7500 triangles
    static const auto cluster = ObjectOf(bench::ClusterScene(4));   // 5184 triangles
    const std::pair<const char*, const ObjectRecord*> scenes[] = {{"ComposeSphere", sphere.get()},
                                                                  {"ComposeCluster", cluster.get()}};
    const std::pair<const char*, Look> looks[] = {{"textured", Look::Textured}, {"wireframe", Look::Wireframe}};
    const std::pair<int, int> sizes[] = {{320, 256}, {1280, 1024}, {1920, 1080}};
    // The frame's own pool has DefaultPoolSize threads; one thread draws in one band.
    const unsigned poolSize = DefaultPoolSize();
    for (const auto& [sceneName, object] : scenes) {
        for (const auto& [lookName, look] : looks) {
            for (const auto& [width, height] : sizes) {
                for (const auto& [threadsName, threads] : bench::ThreadCases(poolSize, width, height)) {
                    const std::string name = std::string(sceneName) + "/" + lookName + "/" + std::to_string(width) +
                                             "x" + std::to_string(height) + "/threads:" + threadsName;
                    // Everything is captured by value, since the loop variables are gone when the
                    // benchmark runs. Real time is the measure because the work may be spread over
                    // pool threads, and the process CPU time counts those threads too.
                    benchmark::RegisterBenchmark(name.c_str(), [object, look, width, height, threads](benchmark::State& state) {
                        Compose(state, *object, look, width, height, threads);
                    })->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
                }
            }
        }
    }
}

// The comma expression exists for its side effect: initialising this constant registers the cases
// as the program starts.
const bool registered = (RegisterAll(), true);

}  // namespace
}  // namespace gv
