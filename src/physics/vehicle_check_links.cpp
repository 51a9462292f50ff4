/*
 * Checks the links one by one, then against each other, then as a network. A link must first name
 * two different, present atoms before its length is measured against its limits. Repeats are
 * looked for within a class, and the connection check asks LinkedParts which atoms hang together,
 * reporting lone atoms as errors and smaller separate pieces as warnings. Findings go through Add,
 * which puts their atoms in order.
 */
#include <algorithm>

#include "model/vec_math.h"
#include "physics/vehicle_check.h"
#include "physics/vehicle_check_parts.h"
#include "physics/vehicle_check_text.h"
#include "vehicle/link_operations.h"

namespace gv {

namespace {

std::string LinkName(int32_t link) { return "link " + std::to_string(link); }

// The rigid test comes first, so a link that passed both tests would count as rigid. The result
// also indexes NAMES in ClassName, so the two must be kept in step.
int LinkClass(const LinkRecord& link) { return IsRigidLink(link) ? 0 : IsSpringLink(link) ? 1 : 2; }

const char* ClassName(const LinkRecord& link) {
    static const char* const NAMES[] = {"rigid", "spring", "zero-force"};
    return NAMES[LinkClass(link)];
}

void Add(std::vector<Finding>& findings, FindingLevel level, std::string text, std::vector<int32_t> atoms,
         std::vector<int32_t> links) {
    // Only the atoms are sorted and stripped of repeats. The links are stored as given, so a
    // caller naming several must pass them ascending, as CheckDuplicates does with i < j.
    std::sort(atoms.begin(), atoms.end());
    atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
    findings.push_back({level, std::move(text), std::move(atoms), std::move(links), {}, {}, {}, {}});
}

// The measured length, the limits and the link's own sense of them.
void CheckLength(const VehicleRecord& vehicle, int32_t i, std::vector<Finding>& findings) {
    // Both atom indices must be valid already, as they are used unchecked below; CheckLink sees to
    // that.
    const LinkRecord& link = vehicle.links[i];
    const int64_t length =
        VecLength(VecSub(AtomPosition(vehicle.atoms[link.atomB]), AtomPosition(vehicle.atoms[link.atomA])));
    const std::vector<int32_t> atoms{link.atomA, link.atomB};
    // At most one of these is reported. Crossed limits are tested before the range because no
    // length can satisfy them: with a min of 3 and a max of 2, every length would also fail the
    // range test.
    if (length == 0) {
        Add(findings, FindingLevel::ERROR,
            LinkName(i) + " has zero length: atoms " + std::to_string(link.atomA) + " and " +
                std::to_string(link.atomB) + " are at the same place",
            atoms, {i});
    } else if (link.min > link.max) {
        Add(findings, FindingLevel::ERROR,
            LinkName(i) + " has its min " + FixedText(link.min) + " above its max " + FixedText(link.max), atoms,
            {i});
    } else if (length < link.min || length > link.max) {
        Add(findings, FindingLevel::ERROR,
            LinkName(i) + " is " + FixedText(length) + " long, outside its limits " + FixedText(link.min) +
                " to " + FixedText(link.max),
            atoms, {i});
    }
}

void CheckLink(const VehicleRecord& vehicle, int32_t i, std::vector<Finding>& findings) {
    const LinkRecord& link = vehicle.links[i];
    if (!IsAtomIndex(vehicle, link.atomA) || !IsAtomIndex(vehicle, link.atomB)) {
        std::vector<int32_t> atoms;
        for (int32_t atom : {link.atomA, link.atomB})
            if (IsAtomIndex(vehicle, atom)) atoms.push_back(atom);
        Add(findings, FindingLevel::ERROR, LinkName(i) + " names a missing atom", atoms, {i});
    } else if (link.atomA == link.atomB) {
        Add(findings, FindingLevel::ERROR, LinkName(i) + " joins atom " + std::to_string(link.atomA) + " to itself",
            {link.atomA}, {i});
    } else {
        CheckLength(vehicle, i, findings);
    }
}

// One finding per link that repeats an earlier link of its class.
void CheckDuplicates(const VehicleRecord& vehicle, std::vector<Finding>& findings) {
    // Each link is compared with the earlier ones and stops at its first match. Three equal links
    // 0, 1 and 2 thus give the pairs 0-1 and 0-2, without a third finding for 1-2.
    for (int32_t j = 1; j < vehicle.linkCount; ++j) {
        const LinkRecord& q = vehicle.links[j];
        for (int32_t i = 0; i < j; ++i) {
            const LinkRecord& p = vehicle.links[i];
            // Links of different classes may share their atoms, such as a spring beside a rigid
            // link. Links from an atom to itself are left out because CheckLink has reported them.
            if (!JoinSameAtoms(p, q) || LinkClass(p) != LinkClass(q) || p.atomA == p.atomB) continue;
            Add(findings, FindingLevel::WARNING,
                "links " + std::to_string(i) + " and " + std::to_string(j) + " are both " + ClassName(p) +
                    " links between atoms " + std::to_string(p.atomA) + " and " + std::to_string(p.atomB),
                {p.atomA, p.atomB}, {i, j});
            break;
        }
    }
}

// Atoms with no link, and the pieces of the rest apart from the largest.
void CheckConnection(const VehicleRecord& vehicle, std::vector<Finding>& findings) {
    std::vector<std::vector<int32_t>> parts =
        LinkedParts(vehicle, [](const LinkRecord&) { return true; });
    std::vector<std::vector<int32_t>> linked;
    for (std::vector<int32_t>& part : parts) {
        // A part of one atom means no link joins it to another atom; it may still be named by a
        // link to itself or to a missing atom.
        if (part.size() == 1)
            Add(findings, FindingLevel::ERROR, "atom " + std::to_string(part[0]) + " has no link", part, {});
        else
            linked.push_back(std::move(part));
    }
    // One linked part has nothing to be separate from, and with none the largest could not be
    // dereferenced below.
    if (linked.size() < 2) return;
    // Among equal sizes the first part wins, which is the one with the lowest first atom. Sizes 5,
    // 5 and 2 therefore report the second and third parts.
    const auto largest = std::max_element(linked.begin(), linked.end(),
                                          [](const auto& p, const auto& q) { return p.size() < q.size(); });
    for (auto part = linked.begin(); part != linked.end(); ++part) {
        if (part == largest) continue;
        Add(findings, FindingLevel::WARNING,
            NamedList("atom", "atoms", *part) + " form a part of their own, joined to the rest by no link", *part,
            {});
    }
}

}  // namespace

void CheckAtomsAndLinks(const VehicleRecord& vehicle, std::vector<Finding>& findings) {
    for (int32_t i = 0; i < vehicle.linkCount; ++i) CheckLink(vehicle, i, findings);
    CheckDuplicates(vehicle, findings);
    CheckConnection(vehicle, findings);
}

}  // namespace gv
