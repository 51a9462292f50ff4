#pragma once
#include <cstdint>
#include <vector>

#include "model/vehicle.h"

namespace gv {

// The atoms joined by rigid links into one group, and how far those links
// hold it: a motion of its atoms that stretches no rigid link (to first
// order) and is no motion of a rigid body is a floppy mode.
struct RigidGroup {
    std::vector<int32_t> atoms;  // ascending
    int trivialMotions = 0;      // 6 for atoms that span space, 5 on a line, 3 for one atom
    // Per floppy mode, the atoms that move most in it, ascending.
    std::vector<std::vector<int32_t>> floppyModes;
};

// A rigid link between two atoms at different places.
bool HoldsRigidly(const VehicleRecord& vehicle, const LinkRecord& link);

// Every group of atoms joined by rigid links (an atom with none is a group
// of its own), ordered by first atom. Links naming a missing atom, joining
// an atom to itself or of zero length hold nothing.
std::vector<RigidGroup> AnalyseRigidity(const VehicleRecord& vehicle);

}  // namespace gv
