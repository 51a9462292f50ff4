/*
 * Converts fixed-point positions to double and measures how far a point lies from a triangle,
 * using the perpendicular where it meets the face and the nearest edge otherwise.
 */
#include "physics/vehicle_check_geometry.h"

#include <Eigen/Geometry>
#include <algorithm>

namespace gv {

namespace {

double DistanceToSegment(const Eigen::Vector3d& p, const Eigen::Vector3d& a, const Eigen::Vector3d& b) {
    const Eigen::Vector3d d = b - a;
    const double lengthSquared = d.squaredNorm();
    // The clamp keeps the nearest point between the ends; a segment of zero length falls back to
    // its point a.
    const double t = lengthSquared > 0 ? std::clamp((p - a).dot(d) / lengthSquared, 0.0, 1.0) : 0.0;
    return (p - (a + t * d)).norm();
}

}  // namespace

// A coordinate of 98304 becomes 1.5.
Eigen::Vector3d UnitPoint(const Vec3Fix& p) { return Eigen::Vector3d(p.x, p.y, p.z) / 65536.0; }

double DistanceToTriangle(const Eigen::Vector3d& p, const Eigen::Vector3d& a, const Eigen::Vector3d& b,
                          const Eigen::Vector3d& c) {
    // The normal vanishes when the corners lie on a line. The division by its square is then
    // skipped, and the edges alone give the distance.
    const Eigen::Vector3d normal = (b - a).cross(c - a);
    if (normal.squaredNorm() > 0) {
        // Inside when the foot of the perpendicular lies on the inner side of every edge.
        const Eigen::Vector3d foot = p - normal * (p - a).dot(normal) / normal.squaredNorm();
        const bool inside = (b - a).cross(foot - a).dot(normal) >= 0 && (c - b).cross(foot - b).dot(normal) >= 0 &&
                            (a - c).cross(foot - c).dot(normal) >= 0;
        if (inside) return (p - foot).norm();
    }
    return std::min({DistanceToSegment(p, a, b), DistanceToSegment(p, b, c), DistanceToSegment(p, c, a)});
}

}  // namespace gv
