#include "view/frame_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/object_fixtures.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
constexpr int WIDTH = 320, HEIGHT = 256;

// Every point lies inside the view's angle on both axes, and the outermost
// one close to its edge: the frame is tight as well as whole.
void ExpectFitsTightly(const Camera& camera, std::initializer_list<Vec3Fix> points) {
    const ViewTransform view = DeriveViewTransform(camera);
    const double tanX = std::tan(camera.cameraAov * std::numbers::pi / 360.0);
    const double tanY = tanX * HEIGHT / WIDTH;
    double widest = 0;
    for (const Vec3Fix& p : points) {
        const Vec3Fix v = ObjectPointToView(view, p);
        ASSERT_LT(v.z, 0);  // ahead of the eye
        const double x = std::abs(double(v.x) / v.z) / tanX, y = std::abs(double(v.y) / v.z) / tanY;
        EXPECT_LE(x, 1.0);
        EXPECT_LE(y, 1.0);
        widest = std::max({widest, x, y});
    }
    EXPECT_GT(widest, 0.5);
}

TEST(FrameAll, CentresAndFitsTheVisibleFacesFromAnyAngle) {
    auto object = test::EmptyObject();
    const Fixed16 U = FIXED_ONE;
    test::AddVertex(*object, 100 * U, 10 * U, 0);
    test::AddVertex(*object, 140 * U, 10 * U, 0);
    test::AddVertex(*object, 100 * U, 50 * U, 20 * U);
    test::AddVertex(*object, -5000 * U, 0, 0);  // only a hidden face uses it
    test::AddTriangle(*object, 0, 1, 2);
    test::AddTriangle(*object, 0, 1, 3);
    object->faceHidden[1] = 1;
    VehicleRecord vehicle;

    for (const float yaw : {0.0f, 0.8f, 2.5f}) {
        SCOPED_TRACE(yaw);
        Camera camera;
        StartupCamera(camera);
        camera.cameraYaw = yaw;
        ASSERT_TRUE(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT));
        EXPECT_EQ(camera.cameraTarget, (Vec3Fix{120 * U, 30 * U, 10 * U}));
        ExpectFitsTightly(camera, {{100 * U, 10 * U, 0}, {140 * U, 10 * U, 0}, {100 * U, 50 * U, 20 * U}});
    }
}

TEST(FrameAll, FramesTheAtomsWhenNoFaceIsVisible) {
    auto object = test::EmptyObject();
    auto vehicle = test::MakeVehicle({{F(-200), F(0), F(0)}, {F(200), F(0), F(0)}, {F(0), F(300), F(100)}}, {});
    Camera camera;
    StartupCamera(camera);
    ASSERT_TRUE(FrameAll(camera, *object, *vehicle, WIDTH, HEIGHT));
    EXPECT_EQ(camera.cameraTarget, (Vec3Fix{0, F(150), F(50)}));
    ExpectFitsTightly(camera, {{F(-200), F(0), F(0)}, {F(200), F(0), F(0)}, {F(0), F(300), F(100)}});
}

TEST(FrameAll, EmptySceneLeavesTheCamera) {
    auto object = test::EmptyObject();
    VehicleRecord vehicle;
    Camera camera;
    camera.cameraTarget = {1, 2, 3};
    EXPECT_FALSE(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT));
    EXPECT_EQ(camera.cameraTarget, (Vec3Fix{1, 2, 3}));
    EXPECT_EQ(camera.cameraDistance, 300 * FIXED_ONE);
}

}  // namespace
}  // namespace gv
