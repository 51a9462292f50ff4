/*
 * Frames small scenes with FrameAll and checks the camera it leaves behind. Each test builds an
 * object or a vehicle, calls FrameAll on a camera, then compares the result code and the camera's
 * fields. Where framing succeeds, the view transform is derived again from the changed camera and
 * the points are projected through it, so the check rests on what would be seen and not on a
 * stored distance. Where it fails, the camera must keep the values it had before the call.
 */
#include "view/frame_all.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/object_fixtures.h"
#include "vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
constexpr int WIDTH = 320, HEIGHT = 256;

// Every point lies inside the view's angle on both axes, and the outermost
// one close to its edge: the frame is tight as well as whole.
void ExpectFitsTightly(const Camera& camera, const std::vector<Vec3Fix>& points) {
    const ViewTransform view = DeriveViewTransform(camera);
    // cameraAov is the full horizontal angle in degrees; dividing by 360 instead of 180 gives half
    // of it in radians, measured from the view's axis to its edge.
    const double tanX = std::tan(camera.cameraAov * std::numbers::pi / 360.0);
    // The vertical angle follows from the window's shape: 256 / 320 makes tanY 0.8 of tanX.
    const double tanY = tanX * HEIGHT / WIDTH;
    double widest = 0;
    for (const Vec3Fix& p : points) {
        const Vec3Fix v = ObjectPointToView(view, p);
        // A failure here returns from this helper only; the calling test goes on.
        ASSERT_LT(v.z, 0);  // ahead of the eye
        // Both quotients are of two fixed-point numbers, so their scale cancels out. 0 is the
        // view's axis and 1 its edge.
        const double x = std::abs(double(v.x) / v.z) / tanX, y = std::abs(double(v.y) / v.z) / tanY;
        EXPECT_LE(x, 1.0);
        EXPECT_LE(y, 1.0);
        widest = std::max({widest, x, y});
    }
    // Without a lower bound, a camera very far away would pass too, with every point near the
    // axis.
    EXPECT_GT(widest, 0.5);
}

TEST(FrameAll, CentresAndFitsTheVisibleFacesFromAnyAngle) {
    auto object = test::EmptyObject();
    const Fixed16 U = FIXED_ONE;
    test::AddVertex(*object, 100 * U, 10 * U, 0);
    test::AddVertex(*object, 140 * U, 10 * U, 0);
    test::AddVertex(*object, 100 * U, 50 * U, 20 * U);
    // If it were counted, the middle on x would be (-5000 + 140) / 2 = -2430 instead of 120.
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
        ASSERT_EQ(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT), FrameResult::FRAMED);
        // The middle of the box around the visible corners along the object's axes: x 100 to 140,
        // y 10 to 50, z 0 to 20. It does not depend on the yaw.
        EXPECT_EQ(camera.cameraTarget, (Vec3Fix{120 * U, 30 * U, 10 * U}));
        ExpectFitsTightly(camera, {{100 * U, 10 * U, 0}, {140 * U, 10 * U, 0}, {100 * U, 50 * U, 20 * U}});
    }
}

TEST(FrameAll, FramesTheAtomsWhenNoFaceIsVisible) {
    auto object = test::EmptyObject();
    auto vehicle = test::MakeVehicle({{F(-200), F(0), F(0)}, {F(200), F(0), F(0)}, {F(0), F(300), F(100)}}, {});
    Camera camera;
    StartupCamera(camera);
    ASSERT_EQ(FrameAll(camera, *object, *vehicle, WIDTH, HEIGHT), FrameResult::FRAMED);
    // The middle of the atoms' positions on each axis: x -200 to 200, y 0 to 300, z 0 to 100.
    EXPECT_EQ(camera.cameraTarget, (Vec3Fix{0, F(150), F(50)}));
    ExpectFitsTightly(camera, {{F(-200), F(0), F(0)}, {F(200), F(0), F(0)}, {F(0), F(300), F(100)}});
}

// A box deeper than the far plane allows is drawn smaller: from each preset,
// every corner lies inside the view's angle and between the near (5) and the
// far (10000) plane, so no face is dropped or cut away.
TEST(FrameAll, LargeBoxesFitBetweenTheNearAndTheFarPlane) {
    const struct {
        const char* name;
        void (*preset)(Camera&);
    } views[] = {{"up", CameraUp}, {"left", CameraLeft}, {"down", CameraDown}, {"startup", StartupCamera}};
    for (const int side : {100, 5000, 30000}) {
        auto object = test::EmptyObject();
        // The helper is given half the side, so the largest box reaches 15000 units from the
        // origin and is 30000 deep seen from above, three times the far plane's distance.
        test::AddBox(*object, side / 2 * FIXED_ONE);
        VehicleRecord vehicle;
        for (const auto& view : views) {
            SCOPED_TRACE(std::to_string(side) + " " + view.name);
            Camera camera;
            view.preset(camera);
            ASSERT_EQ(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT), FrameResult::FRAMED);
            // Derived after FrameAll, so the depths checked below are those left by its distance
            // and its shrink together.
            const ViewTransform transform = DeriveViewTransform(camera);
            std::vector<Vec3Fix> corners;
            for (uint32_t v = 0; v < 8; ++v) {
                const Vertex& corner = object->vertices[v];
                corners.push_back({corner.x, corner.y, corner.z});
                const Vec3Fix p = ObjectPointToView(transform, corners.back());
                EXPECT_GT(-p.z, 5 * FIXED_ONE);
                EXPECT_LT(-p.z, 10000 * FIXED_ONE);
            }
            ExpectFitsTightly(camera, corners);
            if (side == 100) EXPECT_EQ(camera.viewShrink, 0);  // a scene that fits is drawn at its size
        }
    }
}

TEST(FrameAll, ASceneThatCannotFitLeavesTheCamera) {
    auto object = test::EmptyObject();
    test::AddBox(*object, 15000 * FIXED_ONE);
    VehicleRecord vehicle;
    Camera camera;
    // So narrow an angle needs a distance of more than 10^11 units to show a box reaching 15000
    // units to either side.
    camera.cameraAov = 1e-5f;
    EXPECT_EQ(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT), FrameResult::TOO_LARGE);
    // The camera was not set up by a preset, so these are the values a new Camera starts with.
    EXPECT_EQ(camera.cameraDistance, 300 * FIXED_ONE);
    EXPECT_EQ(camera.cameraTarget, Vec3Fix{});
    EXPECT_EQ(camera.viewShrink, 0);
}

TEST(FrameAll, EmptySceneLeavesTheCamera) {
    auto object = test::EmptyObject();
    VehicleRecord vehicle;
    Camera camera;
    // A target other than zero, so that resetting it would be noticed as well as moving it.
    camera.cameraTarget = {1, 2, 3};
    EXPECT_EQ(FrameAll(camera, *object, vehicle, WIDTH, HEIGHT), FrameResult::NOTHING_TO_FRAME);
    EXPECT_EQ(camera.cameraTarget, (Vec3Fix{1, 2, 3}));
    EXPECT_EQ(camera.cameraDistance, 300 * FIXED_ONE);
}

}  // namespace
}  // namespace gv
