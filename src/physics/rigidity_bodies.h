#pragma once
#include <Eigen/Core>
#include <cstdint>
#include <vector>

namespace gv {

// A rigid link between two atoms of a group, by their places in the group.
struct GroupLink {
    int32_t a = 0, b = 0;
};

// The motions of a group's atoms in fewer unknowns: atoms that rigid links
// hold together for certain (a triangle, then every atom braced to it by
// three links that span space) move as one body of six unknowns, its
// velocity and its spin about its centre; the other atoms keep three each.
struct ReducedMotion {
    int unknowns = 0;
    std::vector<int32_t> bodyOf;       // per atom, its body or -1
    std::vector<int32_t> first;        // per atom, the first of its body's unknowns or of its own
    std::vector<Eigen::Vector3d> arm;  // per atom in a body, its place from the body's centre
};

ReducedMotion ReduceToBodies(const std::vector<Eigen::Vector3d>& points, const std::vector<GroupLink>& links);

// The velocity of atom i per reduced unknown: 3 x 6 for an atom of a body
// (columns first..first+5), 3 x 3 otherwise.
Eigen::MatrixXd AtomVelocityBlock(const ReducedMotion& motion, int32_t i);

}  // namespace gv
