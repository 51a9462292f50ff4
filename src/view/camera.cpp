/*
 * Turns the camera's settings into the matrices and vectors that carry object points into camera
 * space, and changes those settings on command. DeriveViewTransform reads a Camera, and the point,
 * normal and length functions then work from its result alone, so a transform must be derived
 * again after a command has moved the camera. ComputeTextureWindowScales stands apart and gives
 * the texture window's zoom.
 */
#include "view/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gv {

namespace {

constexpr float HALF_PI = 1.5707964f;

float Scale(int textureSize, int windowSize, Fixed16 low, Fixed16 high) {
    // Subtracted as doubles, since the difference of two Fixed16 values may not fit in one. A
    // 256-texel texture, a 512-pixel window and 128 texels in view give 512 / 8388608, which is 4
    // pixels per texel.
    const double span = double(high) - double(low);
    if (span == 0) return 0;
    return static_cast<float>(textureSize * 0.00390625 * (windowSize / span));
}

}  // namespace

ViewTransform DeriveViewTransform(const Camera& camera) {
    const Mat3 object = MatFromAngles(camera.objectAngles[0], camera.objectAngles[1], camera.objectAngles[2]);
    const Mat3 cam = MatFromAngles(camera.cameraYaw, camera.cameraPitch, camera.cameraRoll);
    const Mat3 light = MatFromAngles(camera.lightAngles[0], camera.lightAngles[1], 0);

    ViewTransform view;
    view.cameraInverse = MatTranspose(cam);
    // Vectors are rows multiplied from the left, so the object's own turn applies first and the
    // camera's inverse second.
    view.objectToView = MatMul(object, view.cameraInverse);
    // The eye sits cameraDistance from the target along the camera's own +z, because it looks
    // along -z.
    view.cameraPosition = VecAdd(VecMulMat({0, 0, camera.cameraDistance}, cam), camera.cameraTarget);
    view.lightDirection = VecMulMat({0, 0, FIXED_ONE}, light);
    view.objectInView = VecMulMat(VecSub(camera.objectOffset, view.cameraPosition), view.cameraInverse);
    view.lightInView = FixNormalize(VecMulMat(view.lightDirection, view.cameraInverse));
    // Shrunk, the eye need not be placed in the object's units, which may not
    // hold its distance: the scene is shrunk about the target, straight ahead.
    view.shrink = camera.viewShrink;
    view.offsetInView = VecMulMat(VecSub(camera.objectOffset, camera.cameraTarget), view.cameraInverse);
    view.targetDepth = camera.cameraDistance;
    return view;
}

Vec3Fix ObjectPointToView(const ViewTransform& view, const Vec3Fix& p) {
    return TurnedPointToView(view, VecMulMat(p, view.objectToView));
}

Vec3Fix TurnedPointToView(const ViewTransform& view, const Vec3Fix& p) {
    if (view.shrink == 0) return VecAdd(p, view.objectInView);
    const Vec3Fix q = VecAdd(p, view.offsetInView);
    // targetDepth is already in shrunk units, so only q is shifted, before the subtraction. With
    // shrink 2 and targetDepth 1500, a point 4000 units beyond the target ends at -1000 - 1500 =
    // -2500.
    return {q.x >> view.shrink, q.y >> view.shrink, WrapSub(q.z >> view.shrink, view.targetDepth)};
}

Fixed16 ViewLength(const ViewTransform& view, Fixed16 length) { return length >> view.shrink; }

Vec3Fix ObjectNormalToView(const ViewTransform& view, const Vec3Fix& n) {
    return VecMulMat(n, view.objectToView);
}

void StartupCamera(Camera& camera) {
    camera.cameraAov = 100.0f;
    camera.cameraTarget = {};
    camera.objectOffset = {};
    ResetObjectRotation(camera);
    camera.cameraYaw = 0;
    camera.cameraPitch = -1.2f;
    camera.cameraRoll = 0;
}

void ResetObjectRotation(Camera& camera) {
    for (float& angle : camera.objectAngles) angle = 0;
}

void ResetCamera(Camera& camera) { camera.cameraYaw = camera.cameraPitch = camera.cameraRoll = 0; }

// The object unturned, far away, a narrow lens.
void CameraPreset(Camera& camera, float yaw, float pitch) {
    ResetObjectRotation(camera);
    camera.cameraYaw = yaw;
    camera.cameraPitch = pitch;
    camera.cameraRoll = 0;
    camera.cameraDistance = 1000 * FIXED_ONE;
    camera.cameraAov = 30.0f;
    // The distance above is in full-size units; a shrink left by Frame All would draw the scene
    // smaller against it.
    camera.viewShrink = 0;
}

void CameraLeft(Camera& camera) { CameraPreset(camera, -HALF_PI, 0); }
void CameraRight(Camera& camera) { CameraPreset(camera, HALF_PI, 0); }
void CameraUp(Camera& camera) { CameraPreset(camera, 0, -HALF_PI); }
void CameraDown(Camera& camera) { CameraPreset(camera, 0, HALF_PI); }

TextureWindowScales ComputeTextureWindowScales(Fixed16 viewLeft, Fixed16 viewTop, Fixed16 viewRight,
                                               Fixed16 viewBottom, int textureWidth, int textureHeight,
                                               int windowWidth, int windowHeight) {
    return {Scale(textureWidth, windowWidth, viewLeft, viewRight),
            Scale(textureHeight, windowHeight, viewTop, viewBottom)};
}

void PanCamera(Camera& camera, int dx, int dy, int viewWidth) {
    if (viewWidth <= 0 || (dx == 0 && dy == 0)) return;
    // World units per pixel at the target: the view spans 2 tan(aov / 2) d,
    // in the units of the shrunk picture.
    const double tanX = std::tan(camera.cameraAov * std::numbers::pi / 360.0);
    // At 90 degrees tanX is 1, so distance 300 over 600 pixels gives 1 unit (65536) per pixel; a
    // viewShrink of 1 makes that 2.
    const double perPixel = std::ldexp(2.0 * tanX * camera.cameraDistance / viewWidth, camera.viewShrink);
    if (!std::isfinite(perPixel)) return;
    const Mat3 cam = MatFromAngles(camera.cameraYaw, camera.cameraPitch, camera.cameraRoll);
    // Rows 0 and 1 are the camera's right and up in the world; screen y grows down.
    Vec3Fix& target = camera.cameraTarget;
    const auto move = [&](int32_t& axis, int column) {
        // The target moves against the drag: a positive dx takes it to the camera's left, a
        // positive dy along its up.
        const double d = (-dx * cam.at(0, column) + dy * cam.at(1, column)) * perPixel;
        // The clamp keeps the step within 32 bits before it is rounded and narrowed.
        axis = WrapAdd(axis, static_cast<Fixed16>(std::lround(std::clamp(d, -2e9, 2e9))));
    };
    move(target.x, 0);
    move(target.y, 1);
    move(target.z, 2);
}

}  // namespace gv
