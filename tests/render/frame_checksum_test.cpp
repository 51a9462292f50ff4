// Whole frames of meshes and random triangle soups at view sizes the small
// golden pictures do not reach, compared with checksums of frames recorded
// from the straightforward span buffer. Any change to a pixel shows here, and
// frames drawn in bands must give the same checksums.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/draw_triangle.h"
#include "render/end_frame.h"
#include "render/projection.h"
#include "render_fixture.h"

namespace gv {
namespace {

using test::BACKGROUND;
using test::TestRenderer;

struct Corner {
    Vec3Fix position;  // camera space
    int r, g, b;
    int32_t u, v;
};

struct Mesh {
    std::vector<Corner> corners;
    std::vector<std::array<int, 3>> triangles;
};

// A small deterministic generator, so that the scenes do not depend on the
// standard library's distributions.
struct Random {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

Fixed16 Units(double value) { return TruncateToInt32(value * FIXED_ONE); }

// A cube of n x n grids per face pushed onto a sphere, tilted towards the eye,
// so that neighbouring triangles leave abutting spans.
Mesh Sphere(int n) {
    static constexpr double AXES[6][3][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    static constexpr double TILT[3][3] = {{52, 0, 39}, {15, 60, -20}, {-36, 25, 48}};
    Mesh mesh;
    for (int f = 0; f < 6; ++f) {
        const int base = static_cast<int>(mesh.corners.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const double s = (2.0 * i - n) / n, t = (2.0 * j - n) / n;
                double q[3], p[3];
                for (int k = 0; k < 3; ++k) q[k] = AXES[f][0][k] + s * AXES[f][1][k] + t * AXES[f][2][k];
                const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
                for (int k = 0; k < 3; ++k) {
                    p[k] = (TILT[k][0] * q[0] + TILT[k][1] * q[1] + TILT[k][2] * q[2]) * 100.0 / (65.0 * length);
                }
                mesh.corners.push_back({{Units(p[0]), Units(p[1]), Units(p[2] - 175.0)}, 64 + 191 * i / n,
                                        64 + 191 * j / n, 40 + 40 * f, 16383 * i / n, 16383 * j / n});
            }
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int a = base + i * (n + 1) + j, b = a + n + 1;
                mesh.triangles.push_back({a, b + 1, b});
                mesh.triangles.push_back({a, a + 1, b + 1});
            }
        }
    }
    return mesh;
}

// Overlapping triangles of both windings at random depths, some through the
// sides and behind the eye, with colours above 255 and texture points outside
// the texture.
Mesh Soup(uint32_t seed, int count) {
    Random random{seed};
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        const int cx = random.Between(-60, 60), cy = random.Between(-60, 60), cz = -random.Between(-5, 200);
        const int size = random.Between(1, 40);
        mesh.triangles.push_back({i * 3, i * 3 + 1, i * 3 + 2});
        for (int c = 0; c < 3; ++c) {
            const Vec3Fix position{Units(cx + random.Between(-size, size)), Units(cy + random.Between(-size, size)),
                                   Units(cz + random.Between(-size, size))};
            mesh.corners.push_back({position, random.Between(0, 400), random.Between(0, 300),
                                    random.Between(0, 260), random.Between(-3000, 20000),
                                    random.Between(-3000, 20000)});
        }
    }
    return mesh;
}

struct Materials {
    std::vector<uint8_t> texels = std::vector<uint8_t>(64 * 32);
    std::array<uint8_t, 768> palette{};
    std::array<Material, 3> fills{};  // flat, Gouraud, textured
    Materials() {
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>((i % 64) ^ (i / 64 * 5));
        for (int k = 0; k < 256; ++k) {
            palette[3 * k] = static_cast<uint8_t>(k);
            palette[3 * k + 1] = static_cast<uint8_t>((7 * k + 64) % 256);
            palette[3 * k + 2] = static_cast<uint8_t>(255 - k);
        }
        for (int f = 0; f < 3; ++f) {
            Material& m = fills[f];
            m.texels = texels.data();
            m.palette = palette.data();
            m.textureWidth = 64;
            m.textureHeight = 32;
            m.tintR = 248, m.tintG = 200, m.tintB = 160;
            m.shadingKind = f == 1 ? SHADING_GOURAUD : SHADING_FLAT;
            m.fillKind = f == 2 ? FILL_TEXTURE : FILL_COLOR;
        }
    }
};

constexpr int MIXED = -1;  // the fills in turn, triangle by triangle

void DrawMesh(RenderContext& context, const Mesh& mesh, const Materials& materials, int fill) {
    BeginFrame(context, 90);
    std::vector<RenderVertex*> projected;
    for (const Corner& c : mesh.corners) {
        RenderVertex* v = ProjectVertex(context, c.position, c.r, c.g, c.b);
        ASSERT_NE(v, nullptr);
        v->u = c.u;
        v->v = c.v;
        projected.push_back(v);
    }
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        SetMaterial(context, &materials.fills[fill == MIXED ? i % 3 : static_cast<size_t>(fill)]);
        const auto& t = mesh.triangles[i];
        DrawTriangle(context, *projected[t[0]], *projected[t[1]], *projected[t[2]]);
    }
}

uint64_t Checksum(const std::vector<uint32_t>& pixels) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the bytes, low byte first
    for (uint32_t p : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((p >> shift) & 0xFF)) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(RenderFrames, MatchRecordedChecksums) {
    const Materials materials;
    const Mesh sphere = Sphere(12), soup = Soup(2024, 1500);
    struct Case {
        const char* name;
        const Mesh* mesh;
        int fill, width, height;
        uint32_t spanNodes;
        bool drops;  // the pool runs short, so pieces are dropped
        uint64_t checksum;
    };
    const Case cases[] = {
        {"sphere flat", &sphere, 0, 320, 240, 40000, false, 0xd4e3ddbfc8dbdf6f},
        {"sphere gouraud", &sphere, 1, 320, 240, 40000, false, 0x84e0a7ff4fd228ef},
        {"sphere textured", &sphere, 2, 320, 240, 40000, false, 0xf3bf96cfca2f9a13},
        {"sphere mixed", &sphere, MIXED, 332, 251, 40000, false, 0x222f70b04a03920a},
        {"soup flat", &soup, 0, 256, 192, 40000, false, 0xb9c61a96e9588285},
        {"soup gouraud", &soup, 1, 256, 192, 40000, false, 0x3ce7584fd2a0bdcd},
        {"soup textured", &soup, 2, 256, 192, 40000, false, 0x77c4c3a231ff752f},
        {"soup mixed", &soup, MIXED, 260, 201, 40000, false, 0xc7eeed56285df07e},
        {"soup mixed, short pool", &soup, MIXED, 260, 201, 1500, true, 0x3c5a526b6ed7cb15},
        {"sphere gouraud, short pool", &sphere, 1, 320, 240, 1200, true, 0x7cf212facf0471c0},
        // Enough nodes for the frame, but not for the middle lines' share of them.
        {"sphere gouraud, pool just enough", &sphere, 1, 320, 240, 10500, false, 0x84e0a7ff4fd228ef},
    };
    for (const Case& c : cases) {
        for (const unsigned bands : test::BAND_COUNTS) {
            TestRenderer renderer(c.width, c.height, 2 * static_cast<uint32_t>(c.mesh->corners.size()), c.spanNodes);
            ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
            // The second frame reuses the nodes the first one freed.
            for (int frame = 0; frame < 2; ++frame) {
                DrawMesh(*renderer.context, *c.mesh, materials, c.fill);
                EndFrame(*renderer.context, BACKGROUND);
                EXPECT_EQ(renderer.context->spansDropped > 0, c.drops) << c.name << ", " << bands << " bands";
                EXPECT_EQ(Checksum(renderer.pixels), c.checksum) << c.name << ", " << bands << " bands, frame "
                                                                 << frame << std::hex << ": 0x"
                                                                 << Checksum(renderer.pixels);
            }
        }
    }
}

// However short the pool, a frame drawn in two bands is the one-band frame:
// a band that drops even a single span has the frame drawn again in one.
TEST(RenderFrames, BandsThatRunShortGiveTheOneBandFrame) {
    const Materials materials;
    const Mesh soup = Soup(7, 60);
    for (uint32_t nodes = 40; nodes <= 400; nodes += 2) {
        std::vector<uint32_t> frames[2];
        for (const unsigned bands : {1u, 2u}) {
            TestRenderer renderer(64, 48, 2 * static_cast<uint32_t>(soup.corners.size()), nodes);
            ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
            DrawMesh(*renderer.context, soup, materials, 1);
            EndFrame(*renderer.context, BACKGROUND);
            frames[bands - 1] = renderer.pixels;
        }
        ASSERT_EQ(frames[0], frames[1]) << nodes << " span nodes";
    }
}

}  // namespace
}  // namespace gv
