#include "view/camera.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(Camera, StraightViewPutsTheOriginAheadOfTheEye) {
    Camera camera;
    const ViewTransform view = DeriveViewTransform(camera);
    EXPECT_EQ(view.cameraPosition, (Vec3Fix{0, 0, 300 * FIXED_ONE}));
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
        const Vec3Fix expected = VecAdd(c.eye, camera.cameraTarget);
        EXPECT_NEAR(eye.x, expected.x, 8);
        EXPECT_NEAR(eye.y, expected.y, 8);
        EXPECT_NEAR(eye.z, expected.z, 8);
    }
}

TEST(Camera, TurningTheCameraKeepsTheLightingTurningTheObjectChangesIt) {
    const Vec3Fix normal{0, 0, FIXED_ONE};
    Camera camera;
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

TEST(Camera, TextureWindowScales) {
    const auto whole = ComputeTextureWindowScales(0, 0, 256 * FIXED_ONE, 256 * FIXED_ONE, 256, 256, 256, 256);
    EXPECT_FLOAT_EQ(whole.pixelsPerUnitX, 1.0f / 65536);
    EXPECT_FLOAT_EQ(whole.pixelsPerUnitY, 1.0f / 65536);
    const auto half = ComputeTextureWindowScales(0, 0, 64 * FIXED_ONE, 128 * FIXED_ONE, 128, 128, 256, 256);
    EXPECT_FLOAT_EQ(half.pixelsPerUnitX, 0.5f * 4 / 65536);
    EXPECT_FLOAT_EQ(half.pixelsPerUnitY, 0.5f * 2 / 65536);
    const auto empty = ComputeTextureWindowScales(5, 0, 5, 0, 256, 256, 256, 256);
    EXPECT_EQ(empty.pixelsPerUnitX, 0.0f);
    EXPECT_EQ(empty.pixelsPerUnitY, 0.0f);
}

}  // namespace
}  // namespace gv
