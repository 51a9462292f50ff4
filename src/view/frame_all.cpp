#include "view/frame_all.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/face_stream.h"
#include "model/vec_math.h"

namespace gv {

namespace {

// The renderer draws nothing nearer than 5 units or farther than 10000; a
// framed camera keeps the whole scene inside both.
constexpr double MIN_DISTANCE = 8.0;
constexpr double MAX_DEPTH = 9500.0;
constexpr double MARGIN = 1.05;  // a little room around the outermost point
// Past this the shrunk scene keeps too few bits of its positions.
constexpr int MAX_SHRINK = 16;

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
    for (int i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& atom = vehicle.atoms[size_t(i)];
        scene.Add(AtomPosition(atom), atom.radius);
    }
}

Fixed16 ToFixed(double units) { return static_cast<Fixed16>(std::lround(units * 65536.0)); }

// The middle of the box around every ball.
Vec3F Centre(const std::vector<Ball>& balls) {
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Ball& b : balls) {
        const double p[3] = {b.x, b.y, b.z};
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], p[a] - b.radius);
            high[a] = std::max(high[a], p[a] + b.radius);
        }
    }
    return {float((low[0] + high[0]) / 2), float((low[1] + high[1]) / 2), float((low[2] + high[2]) / 2)};
}

struct Fit {
    double distance;  // of the eye from the target
    double depth;     // of the farthest point from the eye
};

// Seen from the camera's angles, a point at (x, y, z) from the target (z
// towards the eye) is inside the view from distance d on when
// |x| <= tan(half width) * (d - z), and likewise for y; every point also
// stays MIN_DISTANCE ahead of the eye. The scene is taken `scale` times its size.
Fit FittingDistance(const std::vector<Ball>& balls, const Vec3F& target, const Camera& camera, double tanX,
                    double tanY, double scale) {
    const Mat3 toCamera = MatTranspose(MatFromAngles(camera.cameraYaw, camera.cameraPitch, camera.cameraRoll));
    double distance = MIN_DISTANCE, farthest = 0;
    for (const Ball& b : balls) {
        Vec3F p = VecMulMatF({float(b.x - target.x), float(b.y - target.y), float(b.z - target.z)}, toCamera);
        p = {float(p.x * scale), float(p.y * scale), float(p.z * scale)};
        const double radius = b.radius * scale;
        const double x = MARGIN * (std::abs(p.x) + radius), y = MARGIN * (std::abs(p.y) + radius);
        const double nearest = p.z + radius;
        distance = std::max({distance, nearest + MIN_DISTANCE, nearest + x / tanX, nearest + y / tanY});
        farthest = std::max(farthest, radius - p.z);
    }
    return {distance, distance + farthest};
}

}  // namespace

FrameResult FrameAll(Camera& camera, const ObjectRecord& object, const VehicleRecord& vehicle, int viewWidth,
                     int viewHeight) {
    Scene scene(camera);
    AddVisibleFaces(scene, object);
    if (scene.Balls().empty()) AddAtoms(scene, vehicle);
    // The angle of view spans the width; the height sees the same focal length.
    const double tanX = std::tan(camera.cameraAov * std::numbers::pi / 360.0);
    if (scene.Balls().empty() || viewWidth <= 0 || viewHeight <= 0 || !(tanX > 0) || !std::isfinite(tanX))
        return FrameResult::NOTHING_TO_FRAME;
    const double tanY = tanX * viewHeight / viewWidth;
    const Vec3F target = Centre(scene.Balls());
    // A scene deeper than the far plane allows is drawn smaller, halved until
    // it fits, rather than pushed past the far plane or cut at the sides.
    for (int shrink = 0; shrink <= MAX_SHRINK; ++shrink) {
        const Fit fit = FittingDistance(scene.Balls(), target, camera, tanX, tanY, std::ldexp(1.0, -shrink));
        if (!(fit.depth <= MAX_DEPTH)) continue;
        camera.cameraDistance = ToFixed(fit.distance);
        camera.cameraTarget = {ToFixed(target.x), ToFixed(target.y), ToFixed(target.z)};
        camera.viewShrink = shrink;
        return FrameResult::FRAMED;
    }
    return FrameResult::TOO_LARGE;
}

}  // namespace gv
