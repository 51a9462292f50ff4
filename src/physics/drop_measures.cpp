/*
 * Measures a drop test's current pose without changing it: the lowest atom, the link furthest from
 * its rest length and the atoms that left the body's shape. For the last, it lines up the
 * centroids, fits one rotation to all atoms and takes the distances that remain.
 */
#include "physics/drop_measures.h"

#include <algorithm>
#include <cmath>

#include <Eigen/LU>
#include <Eigen/SVD>

namespace gv {

namespace {

using Eigen::Matrix3d;
using Eigen::Vector3d;

// Needs at least one point, as the sum is divided by their number; MovedAgainstBody returns early
// without atoms.
Vector3d Centroid(const std::vector<Vector3d>& points) {
    Vector3d sum = Vector3d::Zero();
    for (const Vector3d& p : points) sum += p;
    return sum / double(points.size());
}

// The rotation that best turns the centred start onto the centred pose
// (Kabsch), kept a rotation when the best fit would be a reflection.
Matrix3d BestRotation(const DropTest& test, const Vector3d& from, const Vector3d& to) {
    Matrix3d covariance = Matrix3d::Zero();
    for (size_t i = 0; i < test.start.size(); ++i)
        covariance += (test.position[i] - to) * (test.start[i] - from).transpose();
    const Eigen::JacobiSVD<Matrix3d> svd(covariance, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Matrix3d sign = Matrix3d::Identity();
    // The singular values come in decreasing order, so flipping the third axis avoids a mirror
    // image at the least cost to the fit.
    if ((svd.matrixU() * svd.matrixV().transpose()).determinant() < 0) sign(2, 2) = -1;
    return svd.matrixU() * sign * svd.matrixV().transpose();
}

}  // namespace

LowestAtom FindLowestAtom(const DropTest& test) {
    LowestAtom lowest;
    for (size_t i = 0; i < test.position.size(); ++i) {
        const double height = test.position[i].y() - test.radius[i] - test.groundY;
        if (lowest.atom < 0 || height < lowest.height) lowest = {int(i), height};
    }
    return lowest;
}

LinkStrain LargestStrain(const DropTest& test) {
    LinkStrain largest;
    for (const DropLink& link : test.links) {
        if (link.rest <= 0 || link.a == link.b) continue;
        const double length = (test.position[link.b] - test.position[link.a]).norm();
        const double strain = (length - link.rest) / link.rest;
        // Compared by size but kept signed: a rest of 2 squeezed to 1.5 gives -0.25 and beats a
        // stretch of 0.2.
        if (largest.link < 0 || std::abs(strain) > std::abs(largest.strain)) largest = {link.link, strain};
    }
    return largest;
}

std::vector<AtomShift> MovedAgainstBody(const DropTest& test, int count) {
    std::vector<AtomShift> shifts;
    if (test.start.empty()) return shifts;
    const Vector3d from = Centroid(test.start), to = Centroid(test.position);
    const Matrix3d rotation = BestRotation(test, from, to);
    for (size_t i = 0; i < test.start.size(); ++i) {
        const Vector3d fitted = rotation * (test.start[i] - from) + to;
        shifts.push_back({int(i), (test.position[i] - fitted).norm()});
    }
    // A negative count becomes 0 and a large one stops at the number of atoms, so the sorted range
    // never passes the end.
    const size_t kept = std::min(shifts.size(), size_t(std::max(count, 0)));
    std::partial_sort(shifts.begin(), shifts.begin() + kept, shifts.end(),
                      [](const AtomShift& p, const AtomShift& q) { return p.distance > q.distance; });
    shifts.resize(kept);
    return shifts;
}

}  // namespace gv
