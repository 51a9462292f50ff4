#pragma once
#include "model/fixed.h"
#include "model/vec_math.h"

namespace gv {

// The orbiting camera, the object's display rotation and the light. Angles are
// radians in the order MatFromAngles takes (yaw, pitch, roll); they never
// change the object's vertices.
struct Camera {
    Vec3Fix cameraTarget;
    Fixed16 cameraDistance = 300 * FIXED_ONE;
    float cameraYaw = 0, cameraPitch = 0, cameraRoll = 0;
    float cameraAov = 90.0f;  // horizontal angle of view, degrees
    float objectAngles[3] = {0, 0, 0};
    Vec3Fix objectOffset;
    float lightAngles[2] = {0, 0};  // yaw and pitch; the light's roll is always 0
    // The scale of the picture Frame All sets for a scene too deep for the far
    // plane: the scene around the target is drawn halved this many times, and
    // the distance is in those smaller units. 0 everywhere else.
    int32_t viewShrink = 0;
};

// Derived once per frame. Camera space: x right, y up, the eye at the origin
// looking along -z.
struct ViewTransform {
    Mat3 objectToView;
    Mat3 cameraInverse;
    Vec3Fix cameraPosition;
    Vec3Fix objectInView;
    Vec3Fix lightInView;  // unit length FIXED_ONE
    Vec3Fix lightDirection;
    int32_t shrink = 0;       // the camera's viewShrink
    Vec3Fix offsetInView;     // with a shrink: the object's origin from the target, turned to the camera
    Fixed16 targetDepth = 0;  // with a shrink: the camera distance
};

ViewTransform DeriveViewTransform(const Camera& camera);

// An object vertex or normal in camera space.
Vec3Fix ObjectPointToView(const ViewTransform& view, const Vec3Fix& p);
Vec3Fix ObjectNormalToView(const ViewTransform& view, const Vec3Fix& n);
// A point already turned to the camera, relative to the object's origin, in
// camera space; and a length (a radius) as the picture's scale draws it.
Vec3Fix TurnedPointToView(const ViewTransform& view, const Vec3Fix& p);
Fixed16 ViewLength(const ViewTransform& view, Fixed16 length);

// The camera as the editor starts: angle of view 100, target 0, the object
// unturned at the origin, the camera looking down at 1.2 radians.
void StartupCamera(Camera& camera);

// The camera commands of the View menu.
void ResetObjectRotation(Camera& camera);  // "&Reset object"
void ResetCamera(Camera& camera);          // "Reset camera": pitch 0, not the start-up -1.2
void CameraLeft(Camera& camera);
void CameraRight(Camera& camera);
void CameraUp(Camera& camera);
void CameraDown(Camera& camera);
// The lens of those four (distance 1000, angle of view 30, the object
// unturned) at any yaw and pitch.
void CameraPreset(Camera& camera, float yaw, float pitch);
// The camera angles of a view three-quarters from above: 45 degrees round,
// 30 above.
inline constexpr float THREE_QUARTER_YAW = 0.78539819f;
inline constexpr float THREE_QUARTER_PITCH = -0.52359879f;

// Moves the target across the view so that what lies at the target's depth
// follows a pointer dragged (dx, dy) pixels in a view viewWidth pixels wide.
void PanCamera(Camera& camera, int dx, int dy, int viewWidth);

// Pixels of the texture window per Fixed16 unit of a 256-unit texture square.
struct TextureWindowScales {
    float pixelsPerUnitX = 0;
    float pixelsPerUnitY = 0;
};

// From the view rectangle (Fixed16 texels), the texture size in texels and the
// window's client size. A rectangle of zero width or height gives scale 0 on
// that axis (nothing is drawn).
TextureWindowScales ComputeTextureWindowScales(Fixed16 viewLeft, Fixed16 viewTop, Fixed16 viewRight,
                                               Fixed16 viewBottom, int textureWidth, int textureHeight,
                                               int windowWidth, int windowHeight);

}  // namespace gv
