#pragma once
#include <vector>

#include <Eigen/Core>

#include "model/vehicle.h"

namespace gv {

// A soft-body preview of a vehicle dropped onto flat ground: every atom an
// equal mass with its radius, rigid links as rods and spring links as springs
// of their force, both held to their min and max, under gravity and some
// damping. Positions are in units (Fixed16 / 65536), +y up. It previews the
// structure only; the game's own physics differ.

// A link as the simulation holds it. Rods and limits are solved as hard
// constraints; a spring has the compliance of its force.
struct DropLink {
    int link = 0;  // its index in the vehicle
    int a = 0, b = 0;
    double rest = 0;
    bool rod = false;
    double compliance = 0;  // springs only: 1 / stiffness per unit mass
    bool limited = false;
    double min = 0, max = 0;
};

struct DropTest {
    std::vector<Eigen::Vector3d> start, position, previous;
    std::vector<double> radius;
    std::vector<DropLink> links;
    double groundY = 0;
    double gravity = 0;
    double substep = 0;  // seconds
    double size = 0;  // the diagonal of the atoms' box, for the rest test
    double time = 0;
    double stillTime = 0;  // how long every atom has moved slower than the rest speed
};

// The vehicle's atoms at rest, their lowest point a tenth of the vehicle's
// size above the ground; gravity scaled to its size.
DropTest StartDropTest(const VehicleRecord& vehicle);

// One step of the integration: gravity, damping, links, ground.
void DropSubstep(DropTest& test);

// Advances by whole substeps until `seconds` more have passed.
void RunDropTest(DropTest& test, double seconds);

// True once every atom has been nearly still for a while.
bool DropTestSettled(const DropTest& test);

}  // namespace gv
