/*
 * Draws single triangles into small off-screen frames and checks the finished pixels, covering
 * winding, edge coverage, colour, unusable materials and clipping. The drawing tests keep one
 * order: BeginFrame, SetMaterial, make the vertices, DrawTriangle, then EndFrame, and the pixels
 * are read only after that. Vertices come from ScreenVertex when exact pixel positions matter, or
 * from ProjectVertex when a triangle has to cross the view's side planes. ClipPolygon is also
 * called directly once, to inspect the vertices it makes and how far it moves the context's
 * clipScratch.
 */
#include "render/draw_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/clip_polygon.h"
#include "render/end_frame.h"
#include "render/projection.h"
#include "render_fixture.h"

namespace gv {
namespace {

using test::BACKGROUND;
using test::ColorMaterial;
using test::ScreenVertex;
using test::TestRenderer;

// The cast drops any fraction left after scaling, so view coordinates are written as plain
// numbers: Units(-100) is -100 * FIXED_ONE.
constexpr Fixed16 Units(double value) { return static_cast<Fixed16>(value * FIXED_ONE); }

// Counts whatever differs from BACKGROUND, including pixels not written at all, so the result
// means "drawn" only once EndFrame has filled the rest of the frame. A triangle in the background
// colour would count as nothing.
int DrawnPixels(const TestRenderer& renderer) {
    return static_cast<int>(std::count_if(renderer.pixels.begin(), renderer.pixels.end(),
                                          [](uint32_t p) { return p != BACKGROUND; }));
}

TEST(DrawTriangle, OnlyCounterClockwiseOnTheScreenIsDrawn) {
    const Material flat = ColorMaterial(SHADING_FLAT);
    for (bool clockwise : {false, true}) {
        TestRenderer renderer(16, 12);
        BeginFrame(*renderer.context, 90);
        SetMaterial(*renderer.context, &flat);
        // Rows grow downwards, so p, q, r runs top left, bottom, top right, which is
        // counter-clockwise as seen. Swapping the last two reverses the winding without moving a
        // corner.
        RenderVertex p = ScreenVertex(2, 2, 1000, 255, 0, 0), q = ScreenVertex(6, 10, 1000, 255, 0, 0),
                     r = ScreenVertex(10, 2, 1000, 255, 0, 0);
        if (clockwise) {
            DrawTriangle(*renderer.context, p, r, q);
        } else {
            DrawTriangle(*renderer.context, p, q, r);
        }
        EndFrame(*renderer.context, BACKGROUND);
        EXPECT_EQ(DrawnPixels(renderer) > 0, !clockwise);
    }
}

TEST(DrawTriangle, FlatTopDrawsTopRowButNotBottomRowOrRightColumn) {
    TestRenderer renderer(16, 12);
    const Material flat = ColorMaterial(SHADING_FLAT);
    BeginFrame(*renderer.context, 90);
    SetMaterial(*renderer.context, &flat);
    // Listed from the top-left corner; the top row is shared with the last vertex.
    RenderVertex p = ScreenVertex(2, 2), q = ScreenVertex(6, 10), r = ScreenVertex(10, 2, 1000, 0, 0, 255);
    DrawTriangle(*renderer.context, p, q, r);
    EndFrame(*renderer.context, BACKGROUND);
    const uint32_t blue = 247;  // 255 tinted by 248 / 256
    // The top edge runs from x = 2 to x = 10 and column 10 is left out, giving eight pixels. On
    // row 9 the sides are at x = 5.5 and 6.5, and column 5 is the one expected to be filled.
    for (int x = 2; x <= 9; ++x) EXPECT_EQ(renderer.Pixel(x, 2), blue) << x;
    EXPECT_EQ(renderer.Pixel(1, 2), BACKGROUND);
    EXPECT_EQ(renderer.Pixel(10, 2), BACKGROUND);
    EXPECT_EQ(renderer.Pixel(5, 9), blue);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(renderer.Pixel(x, 10), BACKGROUND) << x;
}

TEST(DrawTriangle, ColoursAreTintedAndClampedTo255) {
    struct Case {
        uint32_t shading;
        uint32_t tint;
        int r, g, b;  // of the third vertex; the others are dark
        uint32_t expected;
    };
    // The tint is applied before the clamp and fractions are dropped: 100 * 248 / 256 = 96.875
    // gives 0x60. Clamping first would turn 400 into 247 instead of 255, and 256 at tint 128 into
    // 0x7F instead of 0x80.
    const Case cases[] = {
        {SHADING_FLAT, 248, 400, 100, 0, 0xFF6000},   // 400 * 248 / 256 = 387 shows 255
        {SHADING_FLAT_ALT, 128, 200, 100, 256, 0x643280},
        {SHADING_FLAT, 248, -20, 0, 0, 0x000000},     // a negative light never spills into green
    };
    for (const Case& c : cases) {
        TestRenderer renderer(16, 12);
        Material m = ColorMaterial(c.shading);
        m.tintR = m.tintG = m.tintB = c.tint;
        BeginFrame(*renderer.context, 90);
        SetMaterial(*renderer.context, &m);
        // The dark vertices have small, distinct colours, so a result blended from the three
        // corners, or taken from the wrong one, would miss the expected value.
        RenderVertex p = ScreenVertex(1, 1, 1000, 1, 2, 3), q = ScreenVertex(1, 11, 1000, 4, 5, 6),
                     r = ScreenVertex(15, 1, 1000, c.r, c.g, c.b);
        DrawTriangle(*renderer.context, p, q, r);
        EndFrame(*renderer.context, BACKGROUND);
        EXPECT_EQ(renderer.Pixel(3, 3), c.expected) << c.r;
    }
    // Gouraud clamps each channel as it is written.
    TestRenderer renderer(16, 12);
    const Material gouraud = ColorMaterial(SHADING_GOURAUD);
    BeginFrame(*renderer.context, 90);
    SetMaterial(*renderer.context, &gouraud);
    // Equal corners keep the interpolated light constant, so the pixel tests the clamp alone.
    // Unclamped, 400 is 0x190 and needs nine bits, which would spill into the neighbouring
    // channel.
    RenderVertex p = ScreenVertex(1, 1, 1000, 400, 400, 400), q = ScreenVertex(1, 11, 1000, 400, 400, 400),
                 r = ScreenVertex(15, 1, 1000, 400, 400, 400);
    DrawTriangle(*renderer.context, p, q, r);
    EndFrame(*renderer.context, BACKGROUND);
    EXPECT_EQ(renderer.Pixel(3, 3), 0xFFFFFFu);
}

TEST(DrawTriangle, MaterialsThatDrawNothing) {
    const Material wrongShading = ColorMaterial(0x113);
    Material noTexture = ColorMaterial(SHADING_FLAT);
    noTexture.fillKind = FILL_TEXTURE;
    Material gouraudTexture = ColorMaterial(SHADING_GOURAUD);
    gouraudTexture.fillKind = FILL_TEXTURE;
    // Null is a valid argument to SetMaterial and means that nothing is drawn. The two texture
    // materials change only fillKind; no texture is assigned here.
    const Material* const materials[] = {nullptr, &wrongShading, &noTexture, &gouraudTexture};
    for (const Material* m : materials) {
        TestRenderer renderer(16, 12);
        BeginFrame(*renderer.context, 90);
        SetMaterial(*renderer.context, m);
        // Same outline and winding as in the colour test, where it does produce pixels, so an
        // empty frame here comes from the material.
        RenderVertex p = ScreenVertex(1, 1, 1000, 255), q = ScreenVertex(1, 11, 1000, 255),
                     r = ScreenVertex(15, 1, 1000, 255);
        DrawTriangle(*renderer.context, p, q, r);
        EndFrame(*renderer.context, BACKGROUND);
        EXPECT_EQ(DrawnPixels(renderer), 0);
    }
}

TEST(DrawTriangle, AllVerticesOutsideIsDroppedEvenAcrossTheView) {
    const Material flat = ColorMaterial(SHADING_FLAT);
    // At distance 100 the side planes of a 90-degree view are at +-101.
    // The first vertex above the view, or inside it for contrast.
    for (double firstY : {500.0, 50.0}) {
        TestRenderer renderer(32, 24);
        RenderContext& context = *renderer.context;
        BeginFrame(context, 90);
        SetMaterial(context, &flat);
        // The view looks along negative z, so z = -100 is distance 100. With firstY = 500 the
        // corners lie above, lower left and lower right: no single plane has all three outside,
        // and the triangle surrounds the view, yet it is dropped.
        RenderVertex* p = ProjectVertex(context, {0, Units(firstY), Units(-100)}, 255, 255, 255);
        RenderVertex* q = ProjectVertex(context, {Units(-500), Units(-500), Units(-100)}, 255, 255, 255);
        RenderVertex* r = ProjectVertex(context, {Units(500), Units(-500), Units(-100)}, 255, 255, 255);
        ASSERT_TRUE(p && q && r);
        DrawTriangle(context, *p, *q, *r);
        EndFrame(context, BACKGROUND);
        EXPECT_EQ(DrawnPixels(renderer) > 0, p->clipCode == CLIP_INSIDE) << firstY;
    }
}

TEST(ClipPolygon, OneCornerCutOffMakesAQuadrilateral) {
    TestRenderer renderer(64, 48, 8);
    RenderContext& context = *renderer.context;
    BeginFrame(context, 90);
    const Material gouraud = ColorMaterial(SHADING_GOURAUD);
    SetMaterial(context, &gouraud);
    // Corner a lies beyond the left plane (x = -101 at distance 100).
    RenderVertex* a = ProjectVertex(context, {Units(-200), 0, Units(-100)}, 0, 0, 0);
    RenderVertex* b = ProjectVertex(context, {Units(50), Units(-60), Units(-100)}, 0, 0, 0);
    RenderVertex* c = ProjectVertex(context, {Units(50), Units(60), Units(-100)}, 0, 0, 0);
    ASSERT_TRUE(a && b && c);
    // Set by hand to be 0 at a and equal at b and c, so any point cut between them must fall
    // strictly inside the range. The cut is about 99 / 250 of the way from a, giving u near 6336
    // and tr near 2534.
    a->u = 0;
    b->u = c->u = 16000;
    a->tr = 0;
    b->tr = c->tr = 6400;
    // New vertices are taken from clipScratch upwards, so it must start just past the three
    // projected ones. The two cuts then move it on by two, within the eight slots of this
    // renderer.
    context.clipScratch = context.verticesInUse;
    // The list is both input and output and can grow, here from three entries to four, hence the
    // full capacity rather than three.
    RenderVertex* polygon[CLIP_LIST_CAPACITY] = {a, b, c};
    ASSERT_EQ(ClipPolygon(context, 3, polygon), 4);
    EXPECT_EQ(context.clipScratch, context.verticesInUse + 2);
    int made = 0;
    for (int i = 0; i < 4; ++i) {
        // Corners that survive keep their own pointers, so comparing addresses singles out the new
        // vertices. A final count of two also shows that b and c are both still listed.
        if (polygon[i] == b || polygon[i] == c) continue;
        ++made;
        EXPECT_EQ(polygon[i]->x, -polygon[i]->w);
        EXPECT_GT(polygon[i]->u, 0);
        EXPECT_LT(polygon[i]->u, 16000);
        EXPECT_GT(polygon[i]->tr, 0);  // Gouraud colours follow the cut
    }
    EXPECT_EQ(made, 2);
}

TEST(DrawTriangle, ClippedTriangleIsDrawnAsAFanUpToTheEdge) {
    TestRenderer renderer(64, 48);
    RenderContext& context = *renderer.context;
    const Material flat = ColorMaterial(SHADING_FLAT);
    BeginFrame(context, 90);
    SetMaterial(context, &flat);
    RenderVertex* a = ProjectVertex(context, {Units(-200), 0, Units(-100)}, 255, 0, 0);
    RenderVertex* b = ProjectVertex(context, {Units(50), Units(-60), Units(-100)}, 255, 0, 0);
    RenderVertex* c = ProjectVertex(context, {Units(50), Units(60), Units(-100)}, 0, 255, 0);
    ASSERT_TRUE(a && b && c);
    DrawTriangle(context, *a, *b, *c);
    EndFrame(context, BACKGROUND);
    // The flat colour is the third vertex's; the cut edge lies on column 0.
    EXPECT_EQ(renderer.Pixel(0, 24), 0x00F700u);
    EXPECT_EQ(renderer.Pixel(40, 24), 0x00F700u);
    // The cut leaves an edge only from about y = -24 to 24 at distance 100, a short piece around
    // the middle row, so row 10 of column 0 stays clear.
    EXPECT_EQ(renderer.Pixel(0, 10), BACKGROUND);
}

TEST(DrawTriangle, ClipWithoutEnoughScratchSlotsDrawsNothing) {
    // One vertex inside, the other two beyond all four side planes: eight new vertices.
    for (uint32_t capacity : {3u, 16u}) {
        TestRenderer renderer(32, 24, capacity);
        RenderContext& context = *renderer.context;
        const Material flat = ColorMaterial(SHADING_FLAT);
        BeginFrame(context, 90);
        SetMaterial(context, &flat);
        RenderVertex* a = ProjectVertex(context, {0, 0, Units(-100)}, 255, 255, 255);
        RenderVertex* b = ProjectVertex(context, {Units(-1000), Units(-800), Units(-100)}, 255, 255, 255);
        RenderVertex* c = ProjectVertex(context, {Units(1000), Units(840), Units(-100)}, 255, 255, 255);
        ASSERT_TRUE(a && b && c);
        // The order a, c, b is the counter-clockwise one: 1000 * -800 - 840 * -1000 = 40000,
        // positive with y upwards. Passing a, b, c would draw nothing at either capacity. With 800
        // in place of 840 the corners would lie on one line.
        DrawTriangle(context, *a, *c, *b);
        EndFrame(context, BACKGROUND);
        EXPECT_EQ(DrawnPixels(renderer) > 0, capacity == 16u) << capacity;
        if (capacity == 16u) {
            EXPECT_EQ(context.clipScratch, context.verticesInUse + 8);
        }
    }
}

}  // namespace
}  // namespace gv
