#pragma once
#include <vector>

#include "physics/drop_test.h"

namespace gv {

// What the drop test shows of a pose.

struct LowestAtom {
    int atom = -1;          // -1 without atoms
    double height = 0;      // of its underside above the ground, units
};

struct LinkStrain {
    int link = -1;          // the vehicle's index; -1 when no link has a length
    double strain = 0;      // (length - rest) / rest, signed
};

struct AtomShift {
    int atom = 0;
    double distance = 0;    // units
};

LowestAtom FindLowestAtom(const DropTest& test);

// The link stretched or squeezed most against its rest length.
LinkStrain LargestStrain(const DropTest& test);

// How far each atom is from where the start pose, moved as one rigid body to
// fit the current pose best, would put it: the deformation without the fall
// and the tumble. The `count` largest, largest first.
std::vector<AtomShift> MovedAgainstBody(const DropTest& test, int count);

}  // namespace gv
