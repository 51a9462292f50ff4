#include "physics/drop_test.h"

#include <algorithm>
#include <cmath>

namespace gv {

namespace {

using Eigen::Vector3d;

constexpr double UNIT = 1.0 / 65536.0;
// A spring of force 1.0 has this stiffness per unit mass (a period of about
// 20 ms); weaker springs scale down with their force.
constexpr double SPRING_STIFFNESS = 1e5;
// Of the velocity, this fraction per second is lost to the air and the links.
constexpr double DAMPING = 1.5;
// Of an atom's sliding on the ground, this fraction is stopped every substep.
constexpr double FRICTION = 0.2;
// The vehicle is taken to be this many metres across its box, whatever its
// units, so that it falls alike at any scale.
constexpr double NOMINAL_SIZE_METRES = 4.0;
constexpr double EARTH_GRAVITY = 9.81;
constexpr double SUBSTEP = 1.0 / 2000;
// The lowest point starts this part of the size above the ground.
constexpr double DROP_HEIGHT = 0.1;
// At rest: every atom slower than this part of the size per second ...
constexpr double REST_SPEED = 0.01;
// ... for this long.
constexpr double REST_TIME = 0.5;

Vector3d PositionOf(const AtomRecord& atom) { return Vector3d(atom.x, atom.y, atom.z) * UNIT; }

DropLink MakeDropLink(const LinkRecord& link, int index) {
    DropLink d;
    d.link = index;
    d.a = link.atomA;
    d.b = link.atomB;
    d.rest = link.length * UNIT;
    d.rod = IsRigidLink(link);
    // A negative force has no meaning as a stiffness: such a spring holds nothing.
    if (!d.rod && link.force > 0) d.compliance = 1.0 / (link.force * UNIT * SPRING_STIFFNESS);
    // A max of 0 is a link never measured; a max below its min holds no length at all.
    d.limited = link.max > 0 && link.min <= link.max;
    d.min = link.min * UNIT;
    d.max = link.max * UNIT;
    return d;
}

double BoxDiagonal(const std::vector<Vector3d>& points) {
    if (points.empty()) return 0;
    Vector3d low = points[0], high = points[0];
    for (const Vector3d& p : points) {
        low = low.cwiseMin(p);
        high = high.cwiseMax(p);
    }
    return (high - low).norm();
}

double LowestPoint(const DropTest& test) {
    double lowest = 0;
    for (size_t i = 0; i < test.position.size(); ++i) {
        const double bottom = test.position[i].y() - test.radius[i];
        if (i == 0 || bottom < lowest) lowest = bottom;
    }
    return lowest;
}

// Moves both atoms along the link so that its length becomes `target`, in
// proportion to `weight` (1 for a hard constraint, less for a spring).
void Pull(DropTest& test, const DropLink& link, double target, double weight) {
    Vector3d& p = test.position[link.a];
    Vector3d& q = test.position[link.b];
    const Vector3d d = q - p;
    const double length = d.norm();
    if (length < 1e-12) return;  // no direction to pull along
    const Vector3d correction = d * (weight * 0.5 * (length - target) / length);
    p += correction;
    q -= correction;
}

void SolveLink(DropTest& test, const DropLink& link) {
    if (link.a == link.b) return;
    if (link.rod) Pull(test, link, link.rest, 1.0);
    else if (link.compliance > 0) {
        // XPBD with one iteration per substep: the weight of two unit masses
        // against the compliance scaled by the substep.
        const double alpha = link.compliance / (test.substep * test.substep);
        Pull(test, link, link.rest, 2.0 / (2.0 + alpha));
    }
    if (!link.limited) return;
    const double length = (test.position[link.b] - test.position[link.a]).norm();
    if (length < link.min) Pull(test, link, link.min, 1.0);
    else if (length > link.max) Pull(test, link, link.max, 1.0);
}

void Integrate(DropTest& test) {
    const double keep = std::exp(-DAMPING * test.substep);
    const double fall = test.gravity * test.substep * test.substep;
    for (size_t i = 0; i < test.position.size(); ++i) {
        const Vector3d velocityStep = (test.position[i] - test.previous[i]) * keep;
        test.previous[i] = test.position[i];
        test.position[i] += velocityStep;
        test.position[i].y() -= fall;
    }
}

void HoldAboveGround(DropTest& test) {
    for (size_t i = 0; i < test.position.size(); ++i) {
        Vector3d& p = test.position[i];
        const double floor = test.groundY + test.radius[i];
        if (p.y() >= floor) continue;
        p.y() = floor;
        const Vector3d& before = test.previous[i];
        p.x() -= (p.x() - before.x()) * FRICTION;
        p.z() -= (p.z() - before.z()) * FRICTION;
    }
}

void NoteRest(DropTest& test) {
    const double limit = REST_SPEED * test.size * test.substep;
    bool still = true;
    for (size_t i = 0; i < test.position.size() && still; ++i)
        still = (test.position[i] - test.previous[i]).norm() < limit;
    test.stillTime = still ? test.stillTime + test.substep : 0;
}

}  // namespace

DropTest StartDropTest(const VehicleRecord& vehicle) {
    DropTest test;
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        test.start.push_back(PositionOf(vehicle.atoms[i]));
        test.radius.push_back(std::max(0.0, vehicle.atoms[i].radius * UNIT));
    }
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        if (IsAtomIndex(vehicle, link.atomA) && IsAtomIndex(vehicle, link.atomB))
            test.links.push_back(MakeDropLink(link, i));
    }
    test.position = test.previous = test.start;
    test.size = std::max(BoxDiagonal(test.start), 1e-6);
    test.gravity = EARTH_GRAVITY * test.size / NOMINAL_SIZE_METRES;
    test.substep = SUBSTEP;
    test.groundY = LowestPoint(test) - DROP_HEIGHT * test.size;
    return test;
}

void DropSubstep(DropTest& test) {
    Integrate(test);
    for (const DropLink& link : test.links) SolveLink(test, link);
    HoldAboveGround(test);
    NoteRest(test);
    test.time += test.substep;
}

void RunDropTest(DropTest& test, double seconds) {
    const double end = test.time + seconds - 0.5 * test.substep;
    while (test.time < end) DropSubstep(test);
}

bool DropTestSettled(const DropTest& test) { return test.stillTime >= REST_TIME; }

}  // namespace gv
