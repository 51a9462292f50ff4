#include "view/frame_all.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/face_stream.h"

namespace gv {

namespace {

// The renderer draws nothing farther than 10000 units; a framed camera stays
// well inside that, and outside the near plane of 5 units.
constexpr double MIN_DISTANCE = 8.0;
constexpr double MAX_DISTANCE = 9000.0;
constexpr double MARGIN = 1.05;  // a little room around the outermost point

// A point of the scene as drawn, in units, with the radius drawn around it.
struct Ball {
    double x, y, z, radius;
};

class Scene {
public:
    explicit Scene(const Camera& camera)
        : turn(MatFromAngles(camera.objectAngles[0], camera.objectAngles[1], camera.objectAngles[2])),
          offset(camera.objectOffset) {}

    // Object points are shown turned by the object angles and moved by its offset.
    void Add(const Vec3Fix& point, Fixed16 radius) {
        const Vec3Fix p = VecAdd(VecMulMat(point, turn), offset);
        balls.push_back({p.x / 65536.0, p.y / 65536.0, p.z / 65536.0, std::abs(radius / 65536.0)});
    }
    const std::vector<Ball>& Balls() const { return balls; }

private:
    Mat3 turn;
    Vec3Fix offset;
    std::vector<Ball> balls;
};

void AddVisibleFaces(Scene& scene, const ObjectRecord& object) {
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        if (object.faceHidden[size_t(place.index)]) return;
        for (int k = 0; k < face.vertexCount(); ++k) {
            const uint32_t v = face.vertex(k);
            if (v >= object.vertexCount) continue;
            const int radii = face.layout().radiusCount;
            const Vertex& vertex = object.vertices[v];
            scene.Add({vertex.x, vertex.y, vertex.z}, radii ? face.radius(std::min(k, radii - 1)) : 0);
        }
    });
}

void AddAtoms(Scene& scene, const VehicleRecord& vehicle) {
    for (int i = 0; i < vehicle.atomCount; ++i) scene.Add(AtomPosition(vehicle.atoms[size_t(i)]), vehicle.atoms[size_t(i)].radius);
}

Fixed16 ToFixed(double units) { return static_cast<Fixed16>(std::lround(units * 65536.0)); }

}  // namespace

bool FrameAll(Camera& camera, const ObjectRecord& object, const VehicleRecord& vehicle, int viewWidth,
              int viewHeight) {
    Scene scene(camera);
    AddVisibleFaces(scene, object);
    if (scene.Balls().empty()) AddAtoms(scene, vehicle);
    if (scene.Balls().empty() || viewWidth <= 0 || viewHeight <= 0) return false;

    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Ball& b : scene.Balls()) {
        const double p[3] = {b.x, b.y, b.z};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], p[a] - b.radius);
            high[a] = std::max(high[a], p[a] + b.radius);
        }
    }
    const double centre[3] = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    double reach = 0;
    for (const Ball& b : scene.Balls())
        reach = std::max(reach, std::hypot(b.x - centre[0], b.y - centre[1], b.z - centre[2]) + b.radius);

    // The angle of view spans the width; the height sees the same focal length.
    const double halfWidth = camera.cameraAov * std::numbers::pi / 360.0;
    const double halfHeight = std::atan(std::tan(halfWidth) * viewHeight / viewWidth);
    const double half = std::min(halfWidth, halfHeight);
    const double distance = std::clamp(MARGIN * reach / std::sin(half), MIN_DISTANCE, MAX_DISTANCE);

    camera.cameraTarget = {ToFixed(centre[0]), ToFixed(centre[1]), ToFixed(centre[2])};
    camera.cameraDistance = ToFixed(distance);
    return true;
}

}  // namespace gv
