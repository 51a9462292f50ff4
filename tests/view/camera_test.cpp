/*
 * Checks how camera settings become a ViewTransform and how that moves points, normals and drawn
 * shapes into view space. Commands such as ResetCamera and CameraLeft change only the Camera, so
 * DeriveViewTransform has to be called again after each change. The last test covers the separate
 * scales of the texture window.
 */
#include "view/camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/face_stream.h"
#include "support/object_fixtures.h"
#include "view/face_shapes.h"

namespace gv {
namespace {

TEST(Camera, StraightViewPutsTheOriginAheadOfTheEye) {
    Camera camera;
    const ViewTransform view = DeriveViewTransform(camera);
    EXPECT_EQ(view.cameraPosition, (Vec3Fix{0, 0, 300 * FIXED_ONE}));
    // The eye stands 300 out on the z axis and the origin lands at -300, so whatever lies ahead of
    // the eye has a negative z in view space.
    EXPECT_EQ(ObjectPointToView(view, {0, 0, 0}), (Vec3Fix{0, 0, -300 * FIXED_ONE}));
    EXPECT_EQ(view.lightDirection, (Vec3Fix{0, 0, FIXED_ONE}));
    EXPECT_EQ(view.lightInView, (Vec3Fix{0, 0, FIXED_ONE}));
}

TEST(Camera, StartupLooksDownAndResetCameraLevelsTheView) {
    Camera camera;
    camera.objectAngles[1] = 2;
    StartupCamera(camera);
    EXPECT_EQ(camera.cameraAov, 100.0f);
    EXPECT_EQ(camera.cameraPitch, -1.2f);
    EXPECT_EQ(camera.objectAngles[1], 0.0f);
    const ViewTransform down = DeriveViewTransform(camera);
    // At distance 300, a pitch of -1.2 radians lifts the eye by 300 * sin(1.2), about 280.
    EXPECT_GT(down.cameraPosition.y, 250 * FIXED_ONE);  // above the target

    ResetCamera(camera);
    EXPECT_EQ(camera.cameraPitch, 0.0f);
    EXPECT_EQ(DeriveViewTransform(camera).cameraPosition, (Vec3Fix{0, 0, 300 * FIXED_ONE}));
}

TEST(Camera, PresetViews) {
    struct Case {
        void (*command)(Camera&);
        Vec3Fix eye;
    } cases[] = {
        {CameraLeft, {-1000 * FIXED_ONE, 0, 0}},
        {CameraRight, {1000 * FIXED_ONE, 0, 0}},
        {CameraUp, {0, 1000 * FIXED_ONE, 0}},
        {CameraDown, {0, -1000 * FIXED_ONE, 0}},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.objectAngles[0] = 1;
        camera.cameraTarget = {FIXED_ONE, 0, 0};
        c.command(camera);
        EXPECT_EQ(camera.cameraDistance, 1000 * FIXED_ONE);
        EXPECT_EQ(camera.cameraAov, 30.0f);
        EXPECT_EQ(camera.objectAngles[0], 0.0f);
        const Vec3Fix eye = DeriveViewTransform(camera).cameraPosition;
        // Presets clear the object's turn but keep the target, so the eye is offset by it: the
        // left view ends at x = -1000 + 1 = -999. The 8 raw units below allow for rounding.
        const Vec3Fix expected = VecAdd(c.eye, camera.cameraTarget);
        EXPECT_NEAR(eye.x, expected.x, 8);
        EXPECT_NEAR(eye.y, expected.y, 8);
        EXPECT_NEAR(eye.z, expected.z, 8);
    }
}

TEST(Camera, TurningTheCameraKeepsTheLightingTurningTheObjectChangesIt) {
    const Vec3Fix normal{0, 0, FIXED_ONE};
    Camera camera;
    // Takes the camera by reference and derives the view anew, so each call sees the changes made
    // since. The light is turned into view space along with the normal, which is why turning the
    // camera leaves their product alone.
    auto brightness = [&] {
        const ViewTransform view = DeriveViewTransform(camera);
        return FixDot(ObjectNormalToView(view, normal), view.lightInView);
    };
    const Fixed16 straight = brightness();
    EXPECT_EQ(straight, FIXED_ONE);
    camera.cameraYaw = 0.7f;
    camera.cameraPitch = -0.4f;
    EXPECT_NEAR(brightness(), straight, 4);
    camera.objectAngles[0] = 1.5707964f;
    EXPECT_NEAR(brightness(), 0, 4);
}

// Frame All's picture scale shrinks the scene about the target, radii
// with it, and leaves the distance in the smaller units; a preset ends it.
TEST(Camera, AShrunkPictureScalesTheSceneAndItsRadiiAboutTheTarget) {
    const Fixed16 U = FIXED_ONE;
    Camera camera;
    camera.cameraTarget = {100 * U, 0, 0};
    camera.cameraDistance = 500 * U;
    camera.viewShrink = 2;
    const ViewTransform view = DeriveViewTransform(camera);
    // A shrink of 2 divides by 4: relative to the target the point is (40, 20, -8), which gives
    // (10, 5, -2), and the unshrunk distance of 500 then makes z -502.
    EXPECT_EQ(ObjectPointToView(view, {140 * U, 20 * U, -8 * U}), (Vec3Fix{10 * U, 5 * U, -502 * U}));

    auto object = test::EmptyObject();
    test::AddVertex(*object, 100 * U, 0, 0);
    test::AddVertex(*object, 140 * U, 0, 0);
    test::AddSprite(*object, 0, 0, 8 * U);
    test::AddLine(*object, 0, 1);  // radii 1 and 2
    std::vector<FaceQuad> quads;
    ForEachFace(object->faces, [&](ConstFaceView face, const FacePlace&) {
        const auto quad = face.type() == FACE_SPRITE ? SpriteQuad(view, *object, face) : LineRibbon(view, *object, face);
        ASSERT_TRUE(quad);
        quads.push_back(*quad);
    });
    // A failed assertion inside the lambda leaves only the lambda, so the size has to be checked
    // before quads is indexed.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].corners[0], (Vec3Fix{-2 * U, -2 * U, -500 * U}));
    // The sprite's radius 8 has become 2; the line's radii 1 and 2 become 1/4 and 1/2, and its far
    // end, 40 from the target, lies at 10.
    EXPECT_EQ(quads[1].corners[0], (Vec3Fix{0, U / 4, -500 * U}));
    EXPECT_EQ(quads[1].corners[2], (Vec3Fix{10 * U, U / 2, -500 * U}));

    CameraUp(camera);
    EXPECT_EQ(camera.viewShrink, 0);
}

TEST(Camera, TextureWindowScales) {
    const auto whole = ComputeTextureWindowScales(0, 0, 256 * FIXED_ONE, 256 * FIXED_ONE, 256, 256, 256, 256);
    EXPECT_FLOAT_EQ(whole.pixelsPerUnitX, 1.0f / 65536);
    EXPECT_FLOAT_EQ(whole.pixelsPerUnitY, 1.0f / 65536);
    // Here 64 texels fill 128 pixels across, 2 pixels each, and 128 fill 128 down, 1 each.
    // Dividing by 65536 gives pixels per raw unit.
    const auto half = ComputeTextureWindowScales(0, 0, 64 * FIXED_ONE, 128 * FIXED_ONE, 128, 128, 256, 256);
    EXPECT_FLOAT_EQ(half.pixelsPerUnitX, 0.5f * 4 / 65536);
    EXPECT_FLOAT_EQ(half.pixelsPerUnitY, 0.5f * 2 / 65536);
    // An area without width or height gives scale 0 instead of a division by zero.
    const auto empty = ComputeTextureWindowScales(5, 0, 5, 0, 256, 256, 256, 256);
    EXPECT_EQ(empty.pixelsPerUnitX, 0.0f);
    EXPECT_EQ(empty.pixelsPerUnitY, 0.0f);
}

}  // namespace
}  // namespace gv
