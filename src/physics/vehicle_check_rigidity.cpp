/*
 * Turns the rigidity analysis into warnings. Each floppy mode becomes one finding, and the same
 * groups are then compared with the pieces that springs and rigid links form together, to find
 * groups that only springs attach to a larger one.
 */
#include <algorithm>

#include "physics/rigidity.h"
#include "physics/vehicle_check.h"
#include "physics/vehicle_check_parts.h"
#include "physics/vehicle_check_text.h"

namespace gv {

namespace {

// Within each piece that springs and rigid links hold together, every group
// of rigidly joined atoms but the largest hangs on springs.
void CheckSpringHeld(const VehicleRecord& vehicle, const std::vector<RigidGroup>& groups,
                     std::vector<Finding>& findings) {
    // The groups cover every atom, so each starting 0 is replaced by the atom's real group.
    std::vector<int32_t> groupOf(vehicle.atomCount, 0);
    for (size_t g = 0; g < groups.size(); ++g)
        for (int32_t atom : groups[g].atoms) groupOf[atom] = static_cast<int32_t>(g);
    for (const std::vector<int32_t>& part :
         LinkedParts(vehicle, [&](const LinkRecord& link) { return IsSpringLink(link) || HoldsRigidly(vehicle, link); })) {
        // A group is entered once, when its first atom comes up. Rigid links count towards the
        // parts too, so a group lies wholly in one part: groups {0, 1, 2} and {3} joined by a
        // spring give 0 and 1 here.
        std::vector<int32_t> inPart;
        for (int32_t atom : part)
            if (groups[groupOf[atom]].atoms[0] == atom) inPart.push_back(groupOf[atom]);
        // A single group has no spring holding it to another.
        if (inPart.size() < 2) continue;
        // On a tie the group with the lowest first atom is taken as the one the others hang from.
        const int32_t largest = *std::max_element(inPart.begin(), inPart.end(), [&](int32_t p, int32_t q) {
            return groups[p].atoms.size() < groups[q].atoms.size();
        });
        for (int32_t g : inPart) {
            if (g == largest) continue;
            const std::vector<int32_t>& atoms = groups[g].atoms;
            findings.push_back({FindingLevel::WARNING,
                                NamedList("atom", "atoms", atoms) + (atoms.size() == 1 ? " is" : " are") +
                                    " held to the rest by spring links alone",
                                atoms, {}, {}, {}, {}, {}});
        }
    }
}

}  // namespace

void CheckRigidity(const VehicleRecord& vehicle, std::vector<Finding>& findings) {
    const std::vector<RigidGroup> groups = AnalyseRigidity(vehicle);
    for (const RigidGroup& group : groups)
        for (const std::vector<int32_t>& atoms : group.floppyModes)
            findings.push_back({FindingLevel::WARNING,
                                NamedList("atom", "atoms", atoms) + " can swing without stretching a rigid link",
                                atoms, {}, {}, {}, {}, {}});
    CheckSpringHeld(vehicle, groups, findings);
}

}  // namespace gv
