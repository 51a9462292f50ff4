#include "physics/rigidity.h"

#include <Eigen/Dense>
#include <algorithm>

#include "physics/rigidity_bodies.h"
#include "physics/vehicle_check_geometry.h"
#include "physics/vehicle_check_parts.h"

namespace gv {

namespace {

// Singular values below this share of the largest count as zero: positions
// are exact to 1/65536, and the rows are unit directions.
constexpr double RANK_TOLERANCE = 1e-8;
// An atom is named in a mode when it moves at least this share of the most.
constexpr double MOVES_MOST = 0.5;
constexpr int REWEIGHTINGS = 20;

struct Group {
    std::vector<Eigen::Vector3d> points;
    std::vector<GroupLink> links;
};

Group GroupOf(const VehicleRecord& vehicle, const std::vector<int32_t>& atoms) {
    Group group;
    std::vector<int32_t> place(vehicle.atomCount, -1);
    for (size_t i = 0; i < atoms.size(); ++i) {
        place[atoms[i]] = static_cast<int32_t>(i);
        group.points.push_back(AtomPoint(vehicle, atoms[i]));
    }
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        if (HoldsRigidly(vehicle, link) && place[link.atomA] >= 0)
            group.links.push_back({place[link.atomA], place[link.atomB]});
    }
    return group;
}

int RankOf(const Eigen::VectorXd& singularValues) {
    if (singularValues.size() == 0 || singularValues(0) == 0) return 0;
    return static_cast<int>((singularValues.array() > RANK_TOLERANCE * singularValues(0)).count());
}

// Translations and turns about the centre, as columns over the atoms' velocities.
Eigen::MatrixXd RigidMotions(const std::vector<Eigen::Vector3d>& points) {
    const int n = static_cast<int>(points.size());
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    for (const auto& p : points) centre += p;
    centre /= n;
    Eigen::MatrixXd motions = Eigen::MatrixXd::Zero(3 * n, 6);
    for (int i = 0; i < n; ++i) {
        const Eigen::Vector3d r = points[i] - centre;
        motions.block<3, 3>(3 * i, 0).setIdentity();
        for (int axis = 0; axis < 3; ++axis)
            motions.block<3, 1>(3 * i, 3 + axis) = Eigen::Vector3d::Unit(axis).cross(r);
    }
    return motions;
}

// The rigidity matrix of the group in the reduced unknowns: per link between
// two bodies or free atoms, its direction against the atoms' velocities.
Eigen::MatrixXd ReducedRigidityMatrix(const Group& group, const ReducedMotion& motion) {
    std::vector<const GroupLink*> rows;
    for (const GroupLink& link : group.links) {
        const int32_t body = motion.bodyOf[link.a];
        if (body < 0 || body != motion.bodyOf[link.b]) rows.push_back(&link);
    }
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(rows.size(), motion.unknowns);
    for (size_t row = 0; row < rows.size(); ++row) {
        const int32_t a = rows[row]->a, b = rows[row]->b;
        const Eigen::RowVector3d d = (group.points[a] - group.points[b]).normalized().transpose();
        const Eigen::MatrixXd blockA = AtomVelocityBlock(motion, a), blockB = AtomVelocityBlock(motion, b);
        matrix.block(row, motion.first[a], 1, blockA.cols()) += d * blockA;
        matrix.block(row, motion.first[b], 1, blockB.cols()) -= d * blockB;
    }
    return matrix;
}

// The null space of the rigidity matrix as velocities of every atom.
Eigen::MatrixXd UnstretchingMotions(const Group& group) {
    const ReducedMotion motion = ReduceToBodies(group.points, group.links);
    const Eigen::MatrixXd matrix = ReducedRigidityMatrix(group, motion);
    Eigen::MatrixXd null;
    if (matrix.rows() == 0) {
        null = Eigen::MatrixXd::Identity(motion.unknowns, motion.unknowns);
    } else {
        const Eigen::BDCSVD<Eigen::MatrixXd> svd(matrix, Eigen::ComputeFullV);
        const int rank = RankOf(svd.singularValues());
        null = svd.matrixV().rightCols(motion.unknowns - rank);
    }
    Eigen::MatrixXd velocities = Eigen::MatrixXd::Zero(3 * group.points.size(), null.cols());
    for (size_t i = 0; i < group.points.size(); ++i) {
        const Eigen::MatrixXd block = AtomVelocityBlock(motion, static_cast<int32_t>(i));
        velocities.middleRows(3 * i, 3) = block * null.middleRows(motion.first[i], block.cols());
    }
    return velocities;
}

// The mode with the rigid motion taken off that leaves the fewest atoms
// moving: least absolute motion per atom, weighted by how many rigid links
// hold it, found by reweighted least squares. Well-held atoms stay still and
// what swings shows.
Eigen::VectorXd Localised(const Eigen::VectorXd& mode, const Eigen::MatrixXd& rigid, const std::vector<double>& held,
                          const std::vector<Eigen::Matrix<double, 6, 6>>& blockSquares) {
    const int n = static_cast<int>(held.size());
    std::vector<Eigen::Matrix<double, 6, 1>> blockRights(n);
    for (int i = 0; i < n; ++i)
        blockRights[i].noalias() = rigid.middleRows<3>(3 * i).transpose() * mode.segment<3>(3 * i);
    Eigen::VectorXd residual = mode;
    for (int pass = 0; pass < REWEIGHTINGS; ++pass) {
        Eigen::Matrix<double, 6, 6> normal = Eigen::Matrix<double, 6, 6>::Zero();
        Eigen::Matrix<double, 6, 1> right = Eigen::Matrix<double, 6, 1>::Zero();
        for (int i = 0; i < n; ++i) {
            const double weight = held[i] / std::max(residual.segment<3>(3 * i).norm(), 1e-9);
            normal += weight * blockSquares[i];
            right += weight * blockRights[i];
        }
        residual.noalias() = mode - rigid * normal.completeOrthogonalDecomposition().solve(right);
    }
    return residual;
}

// `count` independent floppy modes out of the motions (their rigid parts
// taken off), in reduced echelon form by elimination with full pivoting: each
// mode is zero at every other's pivot, so parts that swing apart from each
// other (four wheels on hinges) come out as a mode each, not as mixtures.
std::vector<Eigen::VectorXd> SeparatedModes(Eigen::MatrixXd motions, int count) {
    std::vector<bool> pivoted(motions.cols(), false);
    std::vector<Eigen::VectorXd> modes;
    for (int step = 0; step < count; ++step) {
        double best = 0;
        Eigen::Index row = 0, column = -1;
        for (Eigen::Index c = 0; c < motions.cols(); ++c) {
            Eigen::Index r = 0;
            const double size = pivoted[c] ? 0 : motions.col(c).cwiseAbs().maxCoeff(&r);
            if (size > best) best = size, row = r, column = c;
        }
        if (column < 0) break;
        motions.col(column) /= motions(row, column);
        for (Eigen::Index c = 0; c < motions.cols(); ++c)
            if (c != column) motions.col(c) -= motions(row, c) * motions.col(column);
        pivoted[column] = true;
    }
    for (Eigen::Index c = 0; c < motions.cols(); ++c)
        if (pivoted[c]) modes.push_back(motions.col(c));
    return modes;
}

std::vector<int32_t> MovingMost(const Eigen::VectorXd& motion, const std::vector<int32_t>& atoms) {
    const int n = static_cast<int>(atoms.size());
    Eigen::VectorXd amounts(n);
    for (int i = 0; i < n; ++i) amounts(i) = motion.segment<3>(3 * i).norm();
    std::vector<int32_t> moving;
    for (int i = 0; i < n; ++i)
        if (amounts(i) >= MOVES_MOST * amounts.maxCoeff()) moving.push_back(atoms[i]);
    return moving;
}

RigidGroup Analyse(const VehicleRecord& vehicle, std::vector<int32_t> atoms) {
    RigidGroup result;
    const Group group = GroupOf(vehicle, atoms);
    const Eigen::MatrixXd rigid = RigidMotions(group.points);
    const Eigen::BDCSVD<Eigen::MatrixXd> rigidSvd(rigid, Eigen::ComputeThinU);
    result.trivialMotions = RankOf(rigidSvd.singularValues());
    result.atoms = std::move(atoms);
    if (group.points.size() < 3) return result;  // one atom or one link: nothing can bend
    Eigen::MatrixXd motions = UnstretchingMotions(group);
    // What is left of the motions that stretch nothing once the rigid ones are taken off.
    const int floppy = static_cast<int>(motions.cols()) - result.trivialMotions;
    if (floppy <= 0) return result;
    const Eigen::MatrixXd rigidBasis = rigidSvd.matrixU().leftCols(result.trivialMotions);
    motions -= rigidBasis * (rigidBasis.transpose() * motions);
    std::vector<double> held(group.points.size(), 1.0);
    for (const GroupLink& link : group.links) held[link.a] += 1, held[link.b] += 1;
    std::vector<Eigen::Matrix<double, 6, 6>> blockSquares(group.points.size());
    for (size_t i = 0; i < group.points.size(); ++i)
        blockSquares[i].noalias() = rigid.middleRows<3>(3 * i).transpose() * rigid.middleRows<3>(3 * i);
    for (const Eigen::VectorXd& mode : SeparatedModes(motions, floppy))
        result.floppyModes.push_back(MovingMost(Localised(mode, rigid, held, blockSquares), result.atoms));
    return result;
}

}  // namespace

bool HoldsRigidly(const VehicleRecord& vehicle, const LinkRecord& link) {
    return JoinsTwoAtoms(vehicle, link) && IsRigidLink(link) &&
           AtomPosition(vehicle.atoms[link.atomA]) != AtomPosition(vehicle.atoms[link.atomB]);
}

std::vector<RigidGroup> AnalyseRigidity(const VehicleRecord& vehicle) {
    std::vector<RigidGroup> groups;
    for (std::vector<int32_t>& atoms :
         LinkedParts(vehicle, [&](const LinkRecord& link) { return HoldsRigidly(vehicle, link); }))
        groups.push_back(Analyse(vehicle, std::move(atoms)));
    return groups;
}

}  // namespace gv
