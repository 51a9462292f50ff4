// The texture window is copied from the last frame while only the camera
// changes, and drawn again when anything it shows changes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "view_fixture.h"

namespace gv {
namespace {

using test::F;

// Two triangles with texture points, a striped texture, the background and a
// vehicle with two dirt triangles: every part of the texture window shows.
void FillWorld(test::ViewWorld& w) {
    for (int k = 0; k < 3; ++k) test::AddLitVertex(*w.object, (k * 30 - 30) * F, (k % 2) * 40 * F, 0);
    test::AddTriangle(*w.object, 0, 1, 2, 0x7FFF, {1024, 1024, 12000, 3000, 4000, 14000});
    test::AddTriangle(*w.object, 2, 1, 0, 0x7FFF, {8000, 8000, 15000, 9000, 9000, 15000});
    for (size_t i = 0; i < w.texture.texels.size(); ++i) w.texture.texels[i] = static_cast<uint8_t>(i * 5);
    w.textureView.viewRight = 20 * F;  // the background shows on the right
    VehicleRecord& v = *w.vehicle;
    v.atomCount = 2;
    v.atoms[0] = {0, 0, 0, 8 * F, 0, 0, 1};
    v.atoms[1] = {10 * F, 0, 0, 8 * F, 0, 1, 1};
    v.dirtTriangleCount = 2;
    v.dirtTriangles[0] = {2 * F, 3 * F, 12 * F, 3 * F, 2 * F, 14 * F};
    v.dirtTriangles[1] = {4 * F, 8 * F, 14 * F, 10 * F, 6 * F, 15 * F};
}

TEST(KeptTextureWindow, ACameraTurnCopiesItAndEveryChangeOfWhatItShowsRedrawsIt) {
    struct Case {
        const char* what;
        std::function<void(test::ViewWorld&)> change;
    };
    const Case cases[] = {
        {"texel", [](test::ViewWorld& w) { w.texture.texels[40] ^= 0xFF; }},
        {"palette", [](test::ViewWorld& w) { w.texture.palette[3 * w.texture.texels[0]] ^= 0xFF; }},
        {"new texture size", [](test::ViewWorld& w) { NewTexture(w.texture, w.textureView, 32, 32); }},
        {"texture view", [](test::ViewWorld& w) { w.textureView.viewLeft += 2 * F; }},
        {"texture point", [](test::ViewWorld& w) { w.object->faces[5] += 3000; }},
        {"face selected", [](test::ViewWorld& w) { w.object->faceSelected[1] = 1; }},
        {"face hidden", [](test::ViewWorld& w) { w.object->faceHidden[0] = 1; }},
        {"texture point selected", [](test::ViewWorld& w) { w.object->stSelected[4] = 1; }},
        {"shadow outline", [](test::ViewWorld& w) { w.object->shadow.shadowSt[2].s = 0.5f; }},
        {"dirt triangle", [](test::ViewWorld& w) { w.vehicle->dirtTriangles[1].s1 = 2 * F; }},
        {"dirt triangles of an atom", [](test::ViewWorld& w) { w.vehicle->atoms[1].dirtCount = 0; }},
        {"current dirt triangle", [](test::ViewWorld& w) { w.vehicle->currentDirtTriangle = 1; }},
        {"current atom", [](test::ViewWorld& w) { w.vehicle->currentAtom = 1; }},
        {"background", [](test::ViewWorld& w) { w.settings.colorBackground = 0x102030; }},
        {"window size",
         [](test::ViewWorld& w) { ASSERT_TRUE(ResizeFrameTarget(*w.frame, DRAW_TARGET_TEXTURE, 70, 60)); }},
    };
    for (const Case& c : cases) {
        test::ViewWorld w;
        FillWorld(w);
        ASSERT_TRUE(w.Compose());
        const std::vector<uint32_t> before = w.TextureWindow().pixels;
        w.camera.cameraYaw += 0.3f;
        // The window keeps showing what it shows.
        EXPECT_EQ(w.ComposePresenting(), std::vector<int>{DRAW_TARGET_VIEW}) << c.what;
        EXPECT_EQ(w.frame->keptTexture.draws, 1u) << c.what;
        EXPECT_EQ(w.TextureWindow().pixels, before) << c.what;

        c.change(w);
        EXPECT_EQ(w.ComposePresenting(), (std::vector<int>{DRAW_TARGET_TEXTURE, DRAW_TARGET_VIEW})) << c.what;
        EXPECT_EQ(w.frame->keptTexture.draws, 2u) << c.what;
        EXPECT_NE(w.TextureWindow().pixels, before) << c.what;
        // As a frame drawn from scratch shows it.
        test::ViewWorld fresh;
        FillWorld(fresh);
        c.change(fresh);
        ASSERT_TRUE(fresh.Compose());
        EXPECT_EQ(w.TextureWindow().pixels, fresh.TextureWindow().pixels) << c.what;
        EXPECT_TRUE(w.messages.Silent()) << c.what;
    }
}

// The rubber band and the zoom anchor are drawn over the copy, not kept in
// it; the window is shown again whenever its pixels change.
TEST(KeptTextureWindow, TheRubberBandIsNotKeptInTheCopy) {
    test::ViewWorld w;
    FillWorld(w);
    ASSERT_TRUE(w.Compose());
    const std::vector<uint32_t> plain = w.TextureWindow().pixels;
    const std::vector<int> both{DRAW_TARGET_TEXTURE, DRAW_TARGET_VIEW}, viewOnly{DRAW_TARGET_VIEW};
    w.selectionRect = {5, 5, 40, 30, RECT_TEXTURE};
    EXPECT_EQ(w.ComposePresenting(), both);
    EXPECT_NE(w.TextureWindow().pixels, plain);
    w.selectionRect.kind = RECT_NONE;
    EXPECT_EQ(w.ComposePresenting(), both);  // the band taken off again
    EXPECT_EQ(w.TextureWindow().pixels, plain);
    EXPECT_EQ(w.ComposePresenting(), viewOnly);
    // A band in the 3D view leaves the texture window as it is shown.
    w.selectionRect = {5, 5, 40, 30, RECT_VIEW};
    EXPECT_EQ(w.ComposePresenting(), viewOnly);
    EXPECT_EQ(w.TextureWindow().pixels, plain);
    w.zoomAnchor.shown = true;
    EXPECT_EQ(w.ComposePresenting(), both);
    EXPECT_EQ(w.frame->keptTexture.draws, 1u);
    // A target made again, even at the same size, is a new picture to show.
    ASSERT_TRUE(ResizeFrameTarget(*w.frame, DRAW_TARGET_TEXTURE, 64, 64));
    EXPECT_EQ(w.ComposePresenting(), both);
}

}  // namespace
}  // namespace gv
