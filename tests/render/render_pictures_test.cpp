// Whole frames compared pixel for pixel with pictures kept in tests/data.
// Run with GV_UPDATE_GOLDEN=1 to rewrite them after a deliberate change.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/draw_triangle.h"
#include "render/end_frame.h"
#include "render/projection.h"
#include "render_fixture.h"
#include "support/png_image.h"

namespace gv {
namespace {

using test::BACKGROUND;
using test::ColorMaterial;
using test::TestRenderer;

// Every golden picture must have this size, and pixel indices are turned back into x and y with
// WIDTH.
constexpr int WIDTH = 64, HEIGHT = 48;

struct Corner {
    double x, y, z;  // camera space
    int r, g, b;
    // 0 to 16383 spans the whole texture, whatever its size in texels.
    int32_t u, v;
};

// Counter-clockwise with y up, as the camera sees it.
void Draw(RenderContext& context, const Material& material, const std::array<Corner, 3>& corners) {
    // The context keeps the material's address, so the material must stay alive while it is in
    // use; the tests declare it before BeginFrame and hold it past EndFrame.
    SetMaterial(context, &material);
    RenderVertex* v[3];
    for (int i = 0; i < 3; ++i) {
        const Corner& c = corners[i];
        v[i] = ProjectVertex(context, {TruncateToInt32(c.x * FIXED_ONE), TruncateToInt32(c.y * FIXED_ONE),
                                       TruncateToInt32(c.z * FIXED_ONE)},
                             c.r, c.g, c.b);
        // An empty vertex pool gives null, and this leaves Draw before anything is written through
        // it. The tests here use at most 9 of the fixture's 64 vertices.
        ASSERT_NE(v[i], nullptr);
        // ProjectVertex takes no texture point, so it has to be filled in before the triangle is
        // drawn.
        v[i]->u = c.u;
        v[i]->v = c.v;
    }
    DrawTriangle(context, *v[0], *v[1], *v[2]);
}

// 16 x 16 checkerboard of two ramps.
struct Checker {
    std::vector<uint8_t> texels = std::vector<uint8_t>(16 * 16);
    std::array<uint8_t, 768> palette{};
    Material material;
    Checker() {
        for (int y = 0; y < 16; ++y) {
            // Squares are 4 texels wide. x * 8 + y / 2 stays within 0..127, so the added 128
            // cleanly picks the palette half: at x 5, y 2 the square is odd and the texel is 128 +
            // 40 + 1 = 169.
            for (int x = 0; x < 16; ++x) texels[y * 16 + x] = static_cast<uint8_t>(((x / 4 + y / 4) % 2) * 128 + x * 8 + y / 2);
        }
        for (int k = 0; k < 256; ++k) {
            // The lower half fades red from 255 to 128, and the upper half raises green from 0 to
            // 254. Texel 169 becomes 40, 82, 230.
            palette[3 * k] = static_cast<uint8_t>(k < 128 ? 255 - k : 40);
            palette[3 * k + 1] = static_cast<uint8_t>(k < 128 ? 200 : (k - 128) * 2);
            palette[3 * k + 2] = static_cast<uint8_t>(k < 128 ? 30 : 230);
        }
        // These point into this object's own arrays, so a copied Checker would still refer to the
        // arrays of the one it was copied from.
        material.texels = texels.data();
        material.palette = palette.data();
        material.textureWidth = material.textureHeight = 16;
        material.shadingKind = SHADING_FLAT;
        material.fillKind = FILL_TEXTURE;
    }
};

// Each picture is drawn in every band count of BAND_COUNTS.
void ExpectMatchesGolden(const TestRenderer& renderer, const std::string& name, unsigned bands) {
    const test::Image actual{WIDTH, HEIGHT, renderer.pixels};
    const std::string path = std::string(GV_TEST_DATA) + "/" + name;
    // Only the one-band frame is written. The other band counts go on to be compared with that new
    // picture, so an update run still checks them, provided that 1 comes first in BAND_COUNTS.
    if (std::getenv("GV_UPDATE_GOLDEN") != nullptr && bands == 1) {
        ASSERT_TRUE(test::WritePng(path, actual));
        return;
    }
    const auto golden = test::ReadPng(path);
    ASSERT_TRUE(golden) << "cannot read " << path;
    // The loop below indexes the golden pixels by the size of the actual frame, so both sizes must
    // agree before it starts.
    ASSERT_EQ(golden->width, WIDTH);
    ASSERT_EQ(golden->height, HEIGHT);
    int differing = 0, first = -1;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] == golden->pixels[i]) continue;
        // Keeps the first difference in row order; index 200, for example, is reported as x 8, y
        // 3.
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    EXPECT_EQ(differing, 0) << name << " in " << bands << " bands: first at x " << first % WIDTH << " y " << first / WIDTH;
}

TEST(RenderPictures, FlatTrianglesResolveDepthAndCrossings) {
    for (const unsigned bands : test::BAND_COUNTS) {
        // A new renderer for each band count starts from UNWRITTEN pixels, so a line that is not
        // drawn cannot be hidden by the previous frame.
        TestRenderer renderer(WIDTH, HEIGHT);
        ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
        RenderContext& context = *renderer.context;
        const Material flat = ColorMaterial(SHADING_FLAT);
        BeginFrame(context, 90);
        // Stays at depth 100 throughout, while the next two run between 60 and 120, so each of
        // them passes through it. Only the third corner of each triangle has a colour, which makes
        // the picture depend on the corner that flat shading reads.
        Draw(context, flat, {{{-60, 50, -100, 0, 0, 0, 0, 0}, {-70, -60, -100, 0, 0, 0, 0, 0}, {70, -40, -100, 200, 60, 60, 0, 0}}});
        // Two triangles sloping in opposite directions through each other.
        Draw(context, flat, {{{-50, 30, -60, 0, 0, 0, 0, 0}, {-50, -30, -60, 0, 0, 0, 0, 0}, {50, 0, -120, 60, 200, 60, 0, 0}}});
        Draw(context, flat, {{{50, 35, -60, 0, 0, 0, 0, 0}, {-50, 5, -120, 0, 0, 0, 0, 0}, {50, -25, -60, 60, 60, 220, 0, 0}}});
        EndFrame(context, BACKGROUND);
        ExpectMatchesGolden(renderer, "render_flat.png", bands);
    }
}

TEST(RenderPictures, GouraudQuadBehindATriangle) {
    for (const unsigned bands : test::BAND_COUNTS) {
        TestRenderer renderer(WIDTH, HEIGHT);
        ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
        RenderContext& context = *renderer.context;
        const Material gouraud = ColorMaterial(SHADING_GOURAUD);
        BeginFrame(context, 90);
        // The two halves share the diagonal from tl to br with the same positions and colours, so
        // the shading should meet there without a seam.
        const Corner tl{-60, 45, -90, 255, 0, 0, 0, 0}, bl{-60, -45, -90, 0, 255, 0, 0, 0},
                     br{60, -45, -90, 0, 0, 255, 0, 0}, tr{60, 45, -90, 255, 255, 255, 0, 0};
        Draw(context, gouraud, {tl, bl, br});
        Draw(context, gouraud, {tl, br, tr});
        // Drawn last, but also nearer, at distance 70 against the quad's 90.
        Draw(context, gouraud, {{{0, 30, -70, 255, 255, 0, 0, 0}, {-30, -20, -70, 0, 255, 255, 0, 0}, {30, -20, -70, 255, 0, 255, 0, 0}}});
        EndFrame(context, BACKGROUND);
        ExpectMatchesGolden(renderer, "render_gouraud.png", bands);
    }
}

TEST(RenderPictures, TexturedQuadTiltedInDepthWithCoordinatesClamped) {
    for (const unsigned bands : test::BAND_COUNTS) {
        TestRenderer renderer(WIDTH, HEIGHT);
        ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
        RenderContext& context = *renderer.context;
        const Checker checker;
        BeginFrame(context, 90);
        // The left side is at distance 70 and the right at 130, so depth changes along a line
        // while u runs from 0 to 16383.
        const Corner tl{-50, 40, -70, 0, 0, 0, 0, 0}, bl{-50, -40, -70, 0, 0, 0, 0, 16383},
                     br{50, -40, -130, 0, 0, 0, 16383, 16383}, tr{50, 40, -130, 0, 0, 0, 16383, 0};
        Draw(context, checker.material, {tl, bl, br});
        Draw(context, checker.material, {tl, br, tr});
        // Texture points far outside 0..16383 sample the texture's edges.
        Draw(context, checker.material, {{{-20, 10, -60, 0, 0, 0, -40000, -40000}, {-20, -30, -60, 0, 0, 0, -40000, 90000},
                                          {10, -30, -60, 0, 0, 0, 90000, 90000}}});
        EndFrame(context, BACKGROUND);
        ExpectMatchesGolden(renderer, "render_textured.png", bands);
    }
}

// ProjectVertex returns a vertex even for corners outside the view or behind the eye, so the null
// check in Draw still passes and the cutting is left to the drawing. In the first triangle only
// the corner at x -200 is past the left plane, which is at -81 for distance 80.
TEST(RenderPictures, TrianglesClippedBySidesAndNearPlane) {
    for (const unsigned bands : test::BAND_COUNTS) {
        TestRenderer renderer(WIDTH, HEIGHT);
        ASSERT_TRUE(SetRenderBands(*renderer.context, &test::TestThreads(), bands));
        RenderContext& context = *renderer.context;
        const Material gouraud = ColorMaterial(SHADING_GOURAUD);
        const Checker checker;
        BeginFrame(context, 90);
        // Past the left and bottom planes.
        Draw(context, gouraud, {{{-30, 40, -80, 255, 80, 0, 0, 0}, {-200, -150, -80, 0, 80, 255, 0, 0}, {40, -30, -80, 0, 255, 80, 0, 0}}});
        // One corner behind the eye.
        Draw(context, checker.material, {{{10, 20, -60, 0, 0, 0, 0, 0}, {10, -20, 20, 0, 0, 0, 0, 16383},
                                          {60, -10, -60, 0, 0, 0, 16383, 16383}}});
        // Both triangles have to be in before this call, which puts the finished frame into the
        // pixels that are compared next.
        EndFrame(context, BACKGROUND);
        ExpectMatchesGolden(renderer, "render_clipped.png", bands);
    }
}

}  // namespace
}  // namespace gv
