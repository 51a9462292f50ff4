/*
 * Groups atoms into connected parts with a union-find forest: every atom starts as its own root,
 * accepted links merge roots, and a final pass collects the atoms by root.
 */
#include "physics/vehicle_check_parts.h"

#include <numeric>

namespace gv {

namespace {

// Each step points the atom at its grandparent, shortening later walks: in the chain 0 to 1 to 2,
// a walk from 0 leaves it pointing straight at 2.
int32_t Root(std::vector<int32_t>& parent, int32_t atom) {
    while (parent[atom] != atom) atom = parent[atom] = parent[parent[atom]];
    return atom;
}

}  // namespace

bool JoinsTwoAtoms(const VehicleRecord& vehicle, const LinkRecord& link) {
    return IsAtomIndex(vehicle, link.atomA) && IsAtomIndex(vehicle, link.atomB) && link.atomA != link.atomB;
}

std::vector<std::vector<int32_t>> LinkedParts(const VehicleRecord& vehicle,
                                              const std::function<bool(const LinkRecord&)>& counts) {
    std::vector<int32_t> parent(vehicle.atomCount);
    std::iota(parent.begin(), parent.end(), 0);
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        // The index test must come first, as Root and possibly the callback use the link's atoms
        // as indices.
        if (!JoinsTwoAtoms(vehicle, link) || !counts(link)) continue;
        parent[Root(parent, link.atomA)] = Root(parent, link.atomB);
    }
    std::vector<std::vector<int32_t>> parts;
    std::vector<int32_t> partOfRoot(vehicle.atomCount, -1);
    // Going through the atoms in ascending order is what orders both the parts and the atoms
    // within them.
    for (int32_t atom = 0; atom < vehicle.atomCount; ++atom) {
        int32_t& part = partOfRoot[Root(parent, atom)];
        if (part < 0) {
            part = static_cast<int32_t>(parts.size());
            parts.emplace_back();
        }
        parts[part].push_back(atom);
    }
    return parts;
}

}  // namespace gv
