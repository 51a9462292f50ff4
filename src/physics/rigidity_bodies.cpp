/*
 * Finds clusters of atoms that links hold firmly and numbers the unknowns of the smaller motion
 * problem they leave. ReduceToBodies builds sorted neighbour lists, then alternates between
 * finding a seed triangle among free atoms and growing it until no more atoms join. The shared
 * bodyOf list carries the state: -1 marks a free atom, and an atom once given to a body is never
 * moved to another. AtomVelocityBlock later turns the stored column and arm of an atom into its
 * velocity matrix.
 */
#include "physics/rigidity_bodies.h"

#include <Eigen/Geometry>
#include <Eigen/SVD>
#include <algorithm>

namespace gv {

namespace {

// Braces closer to a plane than this are left to the full analysis, whose
// tolerance decides them.
constexpr double BRACE_TOLERANCE = 1e-4;

using Neighbours = std::vector<std::vector<int32_t>>;

// Every link end must lie in 0..n-1, since it indexes the lists unchecked. The lists come out
// sorted and without repeats: FindSeed's binary search needs the order, and a doubled link must
// not count as two braces.
Neighbours NeighboursOf(int n, const std::vector<GroupLink>& links) {
    Neighbours neighbours(n);
    for (const GroupLink& link : links) {
        neighbours[link.a].push_back(link.b);
        neighbours[link.b].push_back(link.a);
    }
    for (auto& list : neighbours) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return neighbours;
}

// True when the links from atom i to the atoms of `body` span space, so the
// body's motion fixes the atom's.
bool Braced(const std::vector<Eigen::Vector3d>& points, const Neighbours& neighbours,
            const std::vector<int32_t>& bodyOf, int32_t i, int32_t body) {
    Eigen::Matrix3Xd directions(3, 0);
    for (int32_t j : neighbours[i]) {
        if (bodyOf[j] != body) continue;
        const Eigen::Vector3d d = points[j] - points[i];
        if (d.norm() == 0) continue;
        directions.conservativeResize(3, directions.cols() + 1);
        directions.col(directions.cols() - 1) = d.normalized();
    }
    if (directions.cols() < 3) return false;
    const Eigen::JacobiSVD<Eigen::Matrix3Xd> svd(directions);
    // The singular values come in descending order, and the third falls to zero when all
    // directions share a plane. Directions along the three axes give 1, 1, 1 and pass; three
    // spokes in one plane give a third value of 0 and fail.
    return svd.singularValues()(2) > BRACE_TOLERANCE * svd.singularValues()(0);
}

// A triangle of free atoms that do not lie on a line, as the seed of a body.
bool FindSeed(const std::vector<Eigen::Vector3d>& points, const Neighbours& neighbours,
              const std::vector<int32_t>& bodyOf, int32_t seed[3]) {
    for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
        if (bodyOf[i] >= 0) continue;
        for (int32_t j : neighbours[i]) {
            if (j <= i || bodyOf[j] >= 0) continue;
            for (int32_t k : neighbours[j]) {
                // Taking i < j < k meets each triangle once, and the search confirms the closing
                // link from i to k.
                if (k <= j || bodyOf[k] >= 0 || !std::binary_search(neighbours[i].begin(), neighbours[i].end(), k))
                    continue;
                const Eigen::Vector3d e1 = points[j] - points[i], e2 = points[k] - points[i];
                if (e1.cross(e2).norm() <= BRACE_TOLERANCE * e1.norm() * e2.norm()) continue;
                seed[0] = i, seed[1] = j, seed[2] = k;
                return true;
            }
        }
    }
    return false;
}

void Grow(const std::vector<Eigen::Vector3d>& points, const Neighbours& neighbours, std::vector<int32_t>& bodyOf,
          int32_t body) {
    // One pass is not enough: an atom joined late in a pass can be the third brace of an atom with
    // a lower index, which only the next pass sees.
    for (bool grown = true; grown;) {
        grown = false;
        for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
            if (bodyOf[i] >= 0 || !Braced(points, neighbours, bodyOf, i, body)) continue;
            bodyOf[i] = body;
            grown = true;
        }
    }
}

}  // namespace

ReducedMotion ReduceToBodies(const std::vector<Eigen::Vector3d>& points, const std::vector<GroupLink>& links) {
    const int n = static_cast<int>(points.size());
    const Neighbours neighbours = NeighboursOf(n, links);
    ReducedMotion motion;
    motion.bodyOf.assign(n, -1);
    int32_t bodies = 0;
    for (int32_t seed[3]; FindSeed(points, neighbours, motion.bodyOf, seed); ++bodies) {
        for (int32_t atom : seed) motion.bodyOf[atom] = bodies;
        Grow(points, neighbours, motion.bodyOf, bodies);
    }
    std::vector<Eigen::Vector3d> centres(bodies, Eigen::Vector3d::Zero());
    std::vector<int> sizes(bodies, 0);
    for (int i = 0; i < n; ++i)
        if (motion.bodyOf[i] >= 0) centres[motion.bodyOf[i]] += points[i], ++sizes[motion.bodyOf[i]];
    motion.first.resize(n);
    motion.arm.assign(n, Eigen::Vector3d::Zero());
    // Bodies take the first columns, six each, and free atoms follow in index order. Two bodies
    // and three free atoms give 12 + 9 = 21 unknowns.
    motion.unknowns = 6 * bodies;
    for (int i = 0; i < n; ++i) {
        const int32_t body = motion.bodyOf[i];
        if (body < 0) {
            motion.first[i] = motion.unknowns;
            motion.unknowns += 3;
        } else {
            motion.first[i] = 6 * body;
            motion.arm[i] = points[i] - centres[body] / sizes[body];
        }
    }
    return motion;
}

Eigen::MatrixXd AtomVelocityBlock(const ReducedMotion& motion, int32_t i) {
    if (motion.bodyOf[i] < 0) return Eigen::Matrix3d::Identity();
    // v + w x r = v - [r]x w
    const Eigen::Vector3d& r = motion.arm[i];
    Eigen::Matrix3d cross;
    cross << 0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0;
    Eigen::MatrixXd block(3, 6);
    // With r = (1, 0, 0) and w = (0, 0, 1) the right half gives (0, 1, 0), which is w x r.
    block << Eigen::Matrix3d::Identity(), -cross;
    return block;
}

}  // namespace gv
