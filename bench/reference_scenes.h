#pragma once
// The reference scenes of the benchmarks: one normalised-cube sphere, and 27
// overlapping smaller ones, built in camera space.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/fixed.h"

namespace gv::bench {

struct SceneVertex {
    Vec3Fix position;  // camera space
    int r, g, b;
    int32_t u, v;
    Vec3Fix normal;  // unit, camera space
};

struct Scene {
    std::vector<SceneVertex> vertices;
    std::vector<std::array<int, 3>> triangles;
};

struct Vec3D {
    double x, y, z;
};

// Cube faces +X, -X, +Y, -Y, +Z, -Z as (centre, u axis, v axis).
constexpr Vec3D FACES[6][3] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The sphere's orientation in camera space, rows of a rotation.
constexpr double ROTATION[3][3] = {{52, 0, 39}, {15, 60, -20}, {-36, 25, 48}};

inline Vec3Fix ToCamera(const Vec3D& p, const Vec3D& centre) {
    double out[3];
    const double in[3] = {p.x, p.y, p.z};
    for (int r = 0; r < 3; ++r) {
        out[r] = (ROTATION[r][0] * in[0] + ROTATION[r][1] * in[1] + ROTATION[r][2] * in[2]) / 65.0;
    }
    return {TruncateToInt32((out[0] + centre.x) * FIXED_ONE), TruncateToInt32((out[1] + centre.y) * FIXED_ONE),
            TruncateToInt32((out[2] + centre.z) * FIXED_ONE)};
}

// Which side of the surface a triangle shows: its corners run counter-clockwise
// on the screen, the order the renderer draws, when seen from that side.
enum class Facing { Outside, Inside };

inline void AddSphere(Scene& scene, double radius, int n, const Vec3D& centre, Facing facing = Facing::Outside) {
    for (int f = 0; f < 6; ++f) {
        const Vec3D& c = FACES[f][0];
        const Vec3D& u = FACES[f][1];
        const Vec3D& v = FACES[f][2];
        const int base = static_cast<int>(scene.vertices.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const double s = (2.0 * i - n) / n, t = (2.0 * j - n) / n;
                const Vec3D q{c.x + s * u.x + t * v.x, c.y + s * u.y + t * v.y, c.z + s * u.z + t * v.z};
                const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
                const Vec3D p{radius * q.x / length, radius * q.y / length, radius * q.z / length};
                const Vec3D unit{q.x / length, q.y / length, q.z / length};
                const Vec3Fix turned = ToCamera(unit, {0, 0, 0});
                scene.vertices.push_back({ToCamera(p, centre), 64 + 191 * i / n, 64 + 191 * j / n, 40 + 40 * f,
                                          16383 * i / n, 16383 * j / n, turned});
            }
        }
        auto index = [&](int i, int j) { return base + i * (n + 1) + j; };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int a = index(i, j), b = index(i + 1, j), cc = index(i + 1, j + 1), d = index(i, j + 1);
                // Seen from outside, the u axis points right and v up.
                if (facing == Facing::Outside) {
                    scene.triangles.push_back({a, b, cc});
                    scene.triangles.push_back({a, cc, d});
                } else {
                    scene.triangles.push_back({a, cc, b});
                    scene.triangles.push_back({a, d, cc});
                }
            }
        }
    }
}

// One sphere of n x n cells per cube face (26 gives 8112 triangles).
inline Scene SphereScene(int n = 26, Facing facing = Facing::Outside) {
    Scene scene;
    AddSphere(scene, 100.0, n, {0, 0, -175.0}, facing);
    return scene;
}

// 27 overlapping spheres of n x n cells per cube face (10 gives 32400 triangles).
inline Scene ClusterScene(int n = 10) {
    Scene scene;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) AddSphere(scene, 40.0, n, {60.0 * x, 60.0 * y, -300.0 + 60.0 * z});
        }
    }
    return scene;
}

}  // namespace gv::bench
