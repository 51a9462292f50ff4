/*
 * Draws small scenes through a ViewWorld and checks projected vertices, single pixels and recorded
 * messages, to pin down which faces are filled and in what colour. A test appends vertices, then
 * faces that name them by index, sets the shading and calls Compose. Submit stands in for Compose
 * where vertex records are read before the frame ends. Expected pixels follow from the camera: 320
 * pixels span 90 degrees at 300 units, so at z 0 a unit is 160 / 300 = 0.533 pixels, measured from
 * (160, 128) with y upwards.
 */
#include "view/scene_drawing.h"

#include <gtest/gtest.h>

#include "model/message_texts.h"
#include "view_fixture.h"

namespace gv {
namespace {

using test::AddLitVertex;
using test::F;
using test::ViewWorld;
using test::WHITE_MATERIAL;

// Runs the first half of a frame: projection and submission, no EndFrame.
void Submit(ViewWorld& world) {
    BeginFrame(*world.frame->canvas.targets.renderer, world.camera.cameraAov);
    // Projection and lighting read the view kept in the frame, so it has to be derived from the
    // camera before the faces are drawn.
    world.frame->view = DeriveViewTransform(world.camera);
    ASSERT_TRUE(DrawFilledFaces(*world.frame, world.Scene(), world.messages));
}

TEST(SceneDrawing, VerticesAreLitByTheirNormalAgainstTheLight) {
    ViewWorld world;
    AppendVertex(*world.object, Vertex{0, 0, 0, 0, 0, F});       // towards the light
    AppendVertex(*world.object, Vertex{0, 0, 0, 0, 0, -F});      // away from it
    AppendVertex(*world.object, Vertex{0, 0, 0, 0, 46341, 46341});  // at 45 degrees
    Submit(world);
    const RenderVertex* lit = ProjectedVertex(*world.frame, 0);
    const RenderVertex* dark = ProjectedVertex(*world.frame, 1);
    const RenderVertex* half = ProjectedVertex(*world.frame, 2);
    ASSERT_TRUE(lit && dark && half);
    // Full light comes to 254 + 100 = 354, and a normal turned away keeps the base of 100 with
    // nothing subtracted. At 45 degrees 255 * 46341 >> 16 is 180, giving 280. The records hold
    // these times 64.
    EXPECT_EQ(lit->r, 354 * 64);
    EXPECT_EQ(lit->b, 354 * 64);
    EXPECT_EQ(dark->g, 100 * 64);
    EXPECT_EQ(half->r, (((255 * 46341) >> 16) + 100) * 64);
    EXPECT_EQ(lit->sx, 160);
    EXPECT_EQ(lit->sy, 128);
}

TEST(SceneDrawing, SpriteOfRadiusTenCoversColumns154To164) {
    ViewWorld world;
    AddLitVertex(*world.object, 0, 0, 0);
    test::AddSprite(*world.object, 0, WHITE_MATERIAL, 10 * F);
    world.object->faceSelected[0] = 1;
    world.settings.shadeSelected = SHADE_FLAT;
    ASSERT_TRUE(world.Compose());
    const uint32_t background = world.settings.colorBackground;
    // The radius is 10 * 160 / 300 = 5.33 pixels, which puts the edges at 154.67 and 165.33.
    // Column 154 is in and 165 is out, as if both edges were rounded down and the right one
    // excluded.
    EXPECT_EQ(world.ViewPixel(153, 128), background);
    EXPECT_EQ(world.ViewPixel(165, 128), background);
    for (int x = 154; x <= 164; ++x) EXPECT_NE(world.ViewPixel(x, 127), background) << x;
}

// One triangle facing the eye, filled or not by its flags and the settings.
struct FillCase {
    // A hidden face is not filled in either mode; otherwise selected picks which of the two modes
    // applies.
    bool selected, hidden;
    int shadeSelected, shadeUnselected;
    bool filled;
};

TEST(SceneDrawing, ShadingSettingsChooseWhichFacesAreFilled) {
    const FillCase cases[] = {
        {false, false, SHADE_TEXTURED, SHADE_WIREFRAME, false},
        {true, false, SHADE_TEXTURED, SHADE_WIREFRAME, true},
        {true, true, SHADE_TEXTURED, SHADE_WIREFRAME, false},
        {false, true, SHADE_WIREFRAME, SHADE_FLAT, false},
        {false, false, SHADE_WIREFRAME, SHADE_GOURAUD, true},
        {true, false, 4, SHADE_FLAT, false},  // Gouraud-textured draws nothing
    };
    for (const FillCase& c : cases) {
        ViewWorld world;
        world.settings.vertexMarker = MARKER_NONE;
        // Outlines in the background colour, with markers off, cannot be mistaken for a fill at
        // the pixel tested below.
        world.settings.colorEdge0 = world.settings.colorEdge1 = world.settings.colorBackground;
        AddLitVertex(*world.object, -50 * F, -50 * F, 0);
        AddLitVertex(*world.object, 50 * F, -50 * F, 0);
        AddLitVertex(*world.object, 0, 50 * F, 0);
        test::AddTriangle(*world.object, 0, 1, 2, WHITE_MATERIAL);
        world.object->faceSelected[0] = c.selected;
        world.object->faceHidden[0] = c.hidden;
        world.settings.shadeSelected = c.shadeSelected;
        world.settings.shadeUnselected = c.shadeUnselected;
        ASSERT_TRUE(world.Compose());
        EXPECT_EQ(world.ViewPixel(160, 128) != world.settings.colorBackground, c.filled)
            << c.selected << c.hidden << c.shadeSelected << c.shadeUnselected;
    }
}

TEST(SceneDrawing, FlatShowsTheThirdVertexTintedAndTexturedShowsTheTexelUnlit) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_NONE;
    // Only the third normal faces the light, so the colour tells which corner flat shading reads.
    AppendVertex(*world.object, Vertex{-50 * F, -50 * F, 0, 0, 0, -F});
    AppendVertex(*world.object, Vertex{50 * F, -50 * F, 0, 0, 0, -F});
    AppendVertex(*world.object, Vertex{0, 50 * F, 0, 0, 0, F});  // lit fully: 354
    test::AddTriangle(*world.object, 0, 1, 2, 0x7C00);          // red only
    world.settings.shadeUnselected = SHADE_FLAT;
    ASSERT_TRUE(world.Compose());
    // 354 tinted by 248 / 256 is past 255 and clamped; the others would give 0x60.
    EXPECT_EQ(world.ViewPixel(160, 140), 0xFF0000u);

    // Every texel the same index; the texture is not lit and not tinted.
    std::fill(world.texture.texels.begin(), world.texture.texels.end(), 0x4B);
    world.settings.shadeUnselected = SHADE_TEXTURED;
    ASSERT_TRUE(world.Compose());
    // The palette has three bytes per entry: index 0x4B is 75, so its colour starts at byte 225.
    // The red-only material would take out green and blue if a tint were applied.
    const uint8_t* rgb = &world.texture.palette[3 * 0x4B];
    EXPECT_EQ(world.ViewPixel(160, 140), (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2]);
}

TEST(SceneDrawing, BackFacesAreNeverFilledWithOrWithoutThePreTest) {
    // The winding alone must reject the face, so both settings expect the background at a pixel
    // well inside the outline.
    for (int culling : {0, 1}) {
        ViewWorld world;
        world.settings.culling = culling;
        world.settings.vertexMarker = MARKER_NONE;
        world.settings.shadeUnselected = SHADE_FLAT;
        AddLitVertex(*world.object, -50 * F, -50 * F, 0);
        AddLitVertex(*world.object, 0, 50 * F, 0);
        AddLitVertex(*world.object, 50 * F, -50 * F, 0);  // clockwise as seen
        test::AddTriangle(*world.object, 0, 1, 2, WHITE_MATERIAL);
        ASSERT_TRUE(world.Compose());
        EXPECT_EQ(world.ViewPixel(160, 140), world.settings.colorBackground) << culling;
    }
}

TEST(SceneDrawing, FaceIndexCountsSpritesLinesAndTrianglesTogether) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_NONE;
    world.settings.colorEdge0 = world.settings.colorBackground;
    AddLitVertex(*world.object, -100 * F, 0, 0);
    AddLitVertex(*world.object, -60 * F, 0, 0);
    AddLitVertex(*world.object, 40 * F, -30 * F, 0);
    AddLitVertex(*world.object, 100 * F, -30 * F, 0);
    AddLitVertex(*world.object, 70 * F, 30 * F, 0);
    test::AddSprite(*world.object, 0, WHITE_MATERIAL, 8 * F);
    test::AddLine(*world.object, 0, 1, WHITE_MATERIAL);
    test::AddTriangle(*world.object, 2, 3, 4, WHITE_MATERIAL);
    world.object->faceSelected[2] = 1;
    world.settings.shadeSelected = SHADE_FLAT;
    ASSERT_TRUE(world.Compose());
    const uint32_t background = world.settings.colorBackground;
    EXPECT_NE(world.ViewPixel(197, 132), background);  // the triangle
    EXPECT_EQ(world.ViewPixel(107, 128), background);  // the sprite
    EXPECT_EQ(world.ViewPixel(120, 128), background);  // the line
}

// Gives each end its own radius. The ten words are type, material, two radii, two vertex indices
// and four texture coordinates, left at zero.
void AddLine(ObjectRecord& object, uint32_t a, uint32_t b, Fixed16 r0, Fixed16 r1) {
    const uint32_t record[] = {FACE_LINE, WHITE_MATERIAL, uint32_t(r0), uint32_t(r1), a, b, 0, 0, 0, 0};
    test::AddRecord(object, record);
}

TEST(SceneDrawing, LineBandFacesTheEyeAndEndOnLinesAreSkipped) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_NONE;
    world.settings.shadeUnselected = SHADE_FLAT;
    AddLitVertex(*world.object, -80 * F, -60 * F, 0);
    AddLitVertex(*world.object, 80 * F, -60 * F, 0);
    AddLitVertex(*world.object, 0, 0, 0);
    AddLitVertex(*world.object, 0, 0, 150 * F);  // straight towards the eye from vertex 2
    AddLitVertex(*world.object, 0, 0, 300 * F);  // at the eye
    AddLine(*world.object, 0, 1, 10 * F, 10 * F);
    // Vertices 2 and 3 share one line of sight and vertex 4 is the eye itself, so this line and
    // the next are seen end on and have no sideways direction to spread a band in.
    AddLine(*world.object, 2, 3, 10 * F, 10 * F);
    AddLine(*world.object, 4, 0, 10 * F, 10 * F);
    ASSERT_TRUE(world.Compose());
    EXPECT_TRUE(world.messages.Silent());
    const uint32_t background = world.settings.colorBackground;
    // Rows 159.9 -+ 5.3: as wide as twice the radius.
    for (int y : {155, 160, 164}) {
        EXPECT_NE(world.ViewPixel(130, y), background) << y;
        EXPECT_NE(world.ViewPixel(190, y), background) << y;
    }
    EXPECT_EQ(world.ViewPixel(160, 152), background);
    EXPECT_EQ(world.ViewPixel(160, 167), background);
    for (int x = 150; x < 170; ++x) EXPECT_EQ(world.ViewPixel(x, 128), background) << x;
}

TEST(SceneDrawing, UnknownFaceTypeIsFatalAndAbandonsTheFrame) {
    ViewWorld world;
    AddLitVertex(*world.object, 0, 0, 0);
    test::AddSprite(*world.object, 0, WHITE_MATERIAL);
    // The first word of a record is its type; the rest of the sprite record stays in place.
    world.object->faces[0] = 9;
    EXPECT_FALSE(world.Compose());
    ASSERT_EQ(world.messages.fatal.size(), 1u);
    EXPECT_EQ(world.messages.fatal[0], text::UNHANDLED_FACE_TYPE);
}

TEST(SceneDrawing, AFullPoolDropsOnlyTheFacesThatNeedTheMissingVertices) {
    ViewWorld world;
    world.settings.vertexMarker = MARKER_NONE;
    world.settings.shadeUnselected = SHADE_FLAT;
    auto& context = *world.frame->canvas.targets.renderer;
    // Sets the renderer up again on the same pixels, so ViewPixel still reads the result, with
    // room for 4 vertices. The first triangle takes 3 and the second gets only 1 of its 3, yet
    // Compose must still succeed.
    ASSERT_TRUE(RendererInit(context, 320, 256, PIXEL_FORMAT_XRGB, world.View().pixels.data(), 4, 4096));
    for (int k = 0; k < 2; ++k) {
        const Fixed16 x = (k ? 60 : -60) * F;
        AddLitVertex(*world.object, x - 30 * F, -30 * F, 0);
        AddLitVertex(*world.object, x + 30 * F, -30 * F, 0);
        AddLitVertex(*world.object, x, 30 * F, 0);
        test::AddTriangle(*world.object, 3 * k, 3 * k + 1, 3 * k + 2, WHITE_MATERIAL);
    }
    ASSERT_TRUE(world.Compose());
    EXPECT_NE(world.ViewPixel(128, 132), world.settings.colorBackground);
    EXPECT_EQ(world.ViewPixel(192, 132), world.settings.colorBackground);
}

}  // namespace
}  // namespace gv
