// Whole frames of both views compared pixel for pixel with pictures kept in
// tests/data. Run with GV_UPDATE_GOLDEN=1 to rewrite them after a deliberate
// change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/png_image.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::F;
using test::ViewWorld;

constexpr int VIEW_W = 96, VIEW_H = 72, TEX_W = 64, TEX_H = 48;

// Compares a target with its stored picture, or, with the environment variable set, writes the
// picture and returns without comparing. A failed ASSERT returns from here only, so the calling
// test goes on to its next picture.
void ExpectMatchesGolden(const RenderTarget& target, const std::string& name) {
    const test::Image actual{target.width, target.height, target.pixels};
    const std::string path = std::string(GV_TEST_DATA) + "/" + name;
    if (std::getenv("GV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(test::WritePng(path, actual));
        return;
    }
    const auto golden = test::ReadPng(path);
    ASSERT_TRUE(golden) << "cannot read " << path;
    // The loop below indexes both pictures by one running number, which means the same pixel only
    // if the sizes agree.
    ASSERT_EQ(golden->width, actual.width);
    ASSERT_EQ(golden->height, actual.height);
    int differing = 0, first = -1;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] == golden->pixels[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    // At width 96 a first difference at 200 is x 8, y 2. The message is built only on failure,
    // when first is no longer -1.
    EXPECT_EQ(differing, 0) << name << ": first at x " << first % actual.width << " y " << first / actual.width;
}

// A 16 x 16 texture of four coloured quarters with a light grid.
void PaintTexture(TextureImage& texture) {
    // Grid lines fall on columns and rows 0, 4, 8 and 12. Texel (5, 9) is 0xE0 | 3 = 0xE3, (9, 1)
    // is 0x1C and (4, 9) is on the grid, 0xFF. The loops write 256 texels, so the texture must be
    // 16 by 16.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture.texels[y * 16 + x] =
                (x % 4 == 0 || y % 4 == 0) ? 0xFF : static_cast<uint8_t>((x < 8 ? 0xE0 : 0x1C) | (y < 8 ? 0 : 3));
}

// Adds a painted texture, a closer camera and short builders to ViewWorld. Vertices come first,
// since the face builders take the indices that Vertex returns.
struct PictureWorld : ViewWorld {
    PictureWorld() : ViewWorld(VIEW_W, VIEW_H, TEX_W, TEX_H, 16) {
        // Half the width, 48 pixels, now covers 100 units at z 0, so a unit there is 0.48 pixels
        // and the frame shows x from -100 to 100 and y from -75 to 75.
        camera.cameraDistance = 100 * F;
        PaintTexture(texture);
    }
    // Returns the index of the vertex just appended, for use in faces and in vertexSelected. The
    // type needs its namespace inside because this method hides the name.
    uint32_t Vertex(Fixed16 x, Fixed16 y, Fixed16 z, Fixed16 nx = 0, Fixed16 ny = 0, Fixed16 nz = F) {
        AppendVertex(*object, gv::Vertex{x, y, z, nx, ny, nz});
        return object->vertexCount - 1;
    }
    void Sprite(uint32_t v, uint32_t material, Fixed16 radius, std::array<int32_t, 4> st) {
        test::AddSprite(*object, v, material, radius, st);
    }
    void Line(uint32_t a, uint32_t b, uint32_t material, Fixed16 r0, Fixed16 r1, std::array<int32_t, 4> st) {
        const uint32_t record[] = {FACE_LINE, material, uint32_t(r0), uint32_t(r1), a, b,
                                   uint32_t(st[0]), uint32_t(st[1]), uint32_t(st[2]), uint32_t(st[3])};
        test::AddRecord(*object, record);
    }
    int Face() const { return object->stats.faceCount; }
};

// Selected faces textured, the others flat: a textured quad, a sprite, a flat
// triangle and a flat line, with the normals and dots of selected vertices.
TEST(ViewPictures, FlatTexturedSpriteAndLine) {
    PictureWorld w;
    w.settings.shadeSelected = SHADE_TEXTURED;
    w.settings.shadeUnselected = SHADE_FLAT;
    const uint32_t a = w.Vertex(-70 * F, 10 * F, 0), b = w.Vertex(-10 * F, 10 * F, 0),
                   c = w.Vertex(-10 * F, 60 * F, 0), d = w.Vertex(-70 * F, 60 * F, 0, 0, 46341, 46341);
    // The two triangles agree on the texture at the corners they share, (0, 16383) at a and
    // (16383, 0) at c, so the image runs on across the diagonal.
    test::AddTriangle(*w.object, a, b, c, 0x7FFF, {0, 16383, 16383, 16383, 16383, 0});
    test::AddTriangle(*w.object, a, c, d, 0x7FFF, {0, 16383, 16383, 0, 0, 0});
    w.object->faceSelected[0] = w.object->faceSelected[1] = 1;
    for (uint32_t v : {a, b, c, d}) w.object->vertexSelected[v] = 1;
    w.Sprite(w.Vertex(40 * F, 35 * F, 0), 0x7FFF, 18 * F, {0, 0, 8192, 8192});
    w.object->faceSelected[2] = 1;
    const uint32_t e = w.Vertex(10 * F, -60 * F, -20 * F, F, 0, 0), f = w.Vertex(70 * F, -20 * F, 0, 0, F, 0),
                   g = w.Vertex(40 * F, -60 * F, 30 * F, 0, 0, F);
    // The order e, g, f is counter-clockwise as seen; e, f, g would be a back face and stay
    // unfilled. Flat shading reads f, whose normal is at right angles to the light, so only the
    // base of 100 applies.
    test::AddTriangle(*w.object, e, g, f, 0x03E0);
    w.Line(w.Vertex(-70 * F, -50 * F, 0), w.Vertex(-15 * F, -20 * F, 0), 0x7C1F, 3 * F, 8 * F, {0, 0, 0, 0});
    ASSERT_TRUE(w.Compose());
    EXPECT_TRUE(w.messages.Silent());
    ExpectMatchesGolden(w.View(), "view_filled.png");
}

// Unselected faces Gouraud, selected ones wireframe, plus markers, normals,
// a relative vertex and the ground grid under a camera looking down.
TEST(ViewPictures, GouraudWireframeMarkersNormalsAndGrid) {
    PictureWorld w;
    w.camera.cameraPitch = -0.5f;
    w.camera.cameraDistance = 160 * F;
    w.settings.shadeSelected = SHADE_WIREFRAME;
    w.settings.shadeUnselected = SHADE_GOURAUD;
    w.settings.vertexMarker = MARKER_PLUS;
    w.settings.drawGrid = 1;
    w.settings.colorGrid = 0x303030;
    const uint32_t a = w.Vertex(-60 * F, 0, 20 * F, 0, 0, F), b = w.Vertex(0, 0, 40 * F, 0, F, 0),
                   c = w.Vertex(-30 * F, 40 * F, 0, -46341, 0, 46341);
    test::AddTriangle(*w.object, a, b, c, 0x7FFF);
    const uint32_t d = w.Vertex(10 * F, 0, 20 * F), e = w.Vertex(60 * F, 0, 20 * F), f = w.Vertex(35 * F, 45 * F, 0);
    test::AddTriangle(*w.object, d, e, f, 0x7FFF);
    // Faces count from 0 in the order added: triangle a, b, c is 0 and stays Gouraud, while 1, 2
    // and 3 become wireframe.
    w.object->faceSelected[1] = 1;
    w.Sprite(w.Vertex(-40 * F, 60 * F, -20 * F), 0x7FFF, 10 * F, {});
    w.object->faceSelected[2] = 1;
    w.Line(w.Vertex(10 * F, 60 * F, -20 * F), w.Vertex(60 * F, 50 * F, -10 * F), 0x7FFF, 4 * F, 6 * F, {});
    w.object->faceSelected[3] = 1;
    for (uint32_t v : {d, e, f}) w.object->vertexSelected[v] = 1;
    w.object->vertices[f].nz = F;
    // With nz already F, this makes the normal of e 1.41 times as long as those of d and f.
    w.object->vertices[e].ny = F;
    w.object->relativeVertexCount = 1;
    w.object->relativeVertices[0] = {static_cast<int32_t>(a), 0, 1, 2, 0, 0, 0};
    ASSERT_TRUE(w.Compose());
    EXPECT_TRUE(w.messages.Silent());
    ExpectMatchesGolden(w.View(), "view_wire.png");
}

// A vehicle of four atoms with links of every kind, atom faces and the
// current items; in the texture window its dirt triangles, the UV layout,
// selected points, the shadow, a rubber band and the zoom anchor.
TEST(ViewPictures, VehicleOverlayAndUvLayout) {
    PictureWorld w;
    w.settings.vertexMarker = MARKER_CROSS;
    VehicleRecord& v = *w.vehicle;
    const AtomRecord atoms[] = {{-60 * F, -40 * F, 0, 8 * F}, {60 * F, -40 * F, 0, 12 * F},
                                {50 * F, 40 * F, 0, 6 * F}, {-50 * F, 45 * F, 0, 10 * F}, {0, 60 * F, 0, 4 * F}};
    v.atomCount = 5;
    for (int i = 0; i < 5; ++i) v.atoms[i] = atoms[i];
    v.linkCount = 6;
    // Links 0 to 3 close a ring through atoms 0 to 3, and links 4 and 5 tie in atom 4.
    v.links[0] = {0, 1, 0, F};
    v.links[1] = {1, 2, 0, F - 1};
    v.links[2] = {2, 3, 0, 0};
    v.links[3] = {3, 0, 0, 16 * F};
    v.links[4] = {2, 4, 0, F / 2};  // spring
    v.links[5] = {4, 3, 0, 0};
    v.atomFaceCount = 2;
    v.atomFaces[0] = {0, 1, 2};
    v.atomFaces[1] = {0, 3, 2};  // turned away
    // The current items are indices and stay below their counts: 2 of 5, 3 of 6 and 1 of 2. The
    // current atom face is the one turned away.
    v.currentAtom = 2;
    v.currentLink = 3;
    v.currentAtomFace = 1;
    v.dirtTriangleCount = 2;
    v.dirtTriangles[0] = {2 * F, 30 * F, 12 * F, 30 * F, 2 * F, 44 * F};
    v.dirtTriangles[1] = {20 * F, 30 * F, 60 * F, 44 * F, 20 * F, 44 * F};
    // An atom names its run of dirtTriangles by start and count: atom 0 has triangle 0 and atom 2
    // has triangle 1. The current atom and the current dirt triangle therefore belong together.
    v.atoms[0].dirtStart = 0;
    v.atoms[0].dirtCount = 1;
    v.atoms[2].dirtStart = 1;
    v.atoms[2].dirtCount = 1;
    v.currentDirtTriangle = 1;

    const uint32_t a = w.Vertex(-20 * F, -20 * F, 0), b = w.Vertex(20 * F, -20 * F, 0), c = w.Vertex(0, 20 * F, 0);
    test::AddTriangle(*w.object, a, b, c, 0x7FFF, {1024, 1024, 6144, 1024, 1024, 6144});
    w.Sprite(c, 0x7FFF, 4 * F, {8192, 1024, 12288, 4096});
    w.Line(a, b, 0x7FFF, F, F, {12288, 8192, 16000, 12000});
    test::AddTriangle(*w.object, a, c, b, 0x7FFF, {6144, 6144, 9000, 9000, 6144, 9000});
    w.object->faceSelected[0] = 1;
    w.object->faceHidden[3] = 1;
    w.object->stSelected[1] = w.object->stSelected[2] = 1;
    w.object->vertexSelected[a] = 1;
    w.selectionRect = {30, 20, 50, 40, RECT_TEXTURE};
    w.zoomAnchor = {6144, 6144, true};
    ASSERT_TRUE(w.Compose());
    EXPECT_TRUE(w.messages.Silent());
    // One Compose fills both targets, so the two pictures come from the same frame.
    ExpectMatchesGolden(w.View(), "view_vehicle.png");
    ExpectMatchesGolden(w.TextureWindow(), "view_uv.png");
}

TEST(ViewPictures, EmptyObjectShowsTheBackgroundAndTheTextureOnly) {
    PictureWorld w;
    w.settings.colorBackground = 0x102030;
    for (ShadowSt& corner : w.object->shadow.shadowSt) corner = {2.0f, 2.0f};  // its outline off the window
    ASSERT_TRUE(w.Compose());
    // ASSERT_EQ stops at the first wrong pixel instead of reporting up to 96 * 72 = 6912 of them.
    for (uint32_t pixel : w.View().pixels) ASSERT_EQ(pixel, 0x102030u);
    for (int y = 0; y < TEX_H; ++y) {
        for (int x = 0; x < TEX_W; ++x) {
            // Whole 16.16 steps per pixel: 16 texels over 48 rows step 21845 / 65536.
            const int row = (y * ((16 << 16) / TEX_H)) >> 16, column = (x * ((16 << 16) / TEX_W)) >> 16;
            // Cutting the step to a whole number shows at y 3: 3 * 21845 = 65535 is still row 0,
            // where an exact third would reach row 1. The last row, 47, gives 15, so the index
            // stays inside the texture.
            const uint8_t index = w.texture.texels[row * 16 + column];
            const uint8_t* rgb = &w.texture.palette[3 * index];
            ASSERT_EQ(w.TexturePixel(x, y), (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2]);
        }
    }
}

}  // namespace
}  // namespace gv
