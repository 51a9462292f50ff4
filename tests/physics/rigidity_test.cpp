/*
 * Checks that the rigidity analysis splits a vehicle into groups joined by rigid links and finds
 * the ways each group can bend without stretching one. Each frame becomes a vehicle through
 * VehicleOf, and AnalyseRigidity returns per group its trivial motions and a list of atoms for
 * each floppy mode. Expected counts follow from three freedoms per atom, less the independent
 * links, less the trivial motions.
 */
#include "physics/rigidity.h"

#include <gtest/gtest.h>

#include <numeric>

#include "physics/check_fixtures.h"

namespace gv {
namespace {

using test::Frame;

int FloppyModes(const std::vector<RigidGroup>& groups) {
    return std::accumulate(groups.begin(), groups.end(), 0,
                           [](int sum, const RigidGroup& g) { return sum + static_cast<int>(g.floppyModes.size()); });
}

// Trivial motions are those of the group as a whole: 6 for a body, 5 for atoms on one line, where
// turning about the line moves nothing, and 3 for a lone atom.
struct FrameCase {
    const char* name;
    Frame frame;
    int floppyModes;
    std::vector<int> trivialMotions;  // per group
};

TEST(Rigidity, CountsTheFloppyModesOfKnownFrames) {
    // Worked counts: the flat square has 12 - 4 - 6 = 2 floppy modes, the diagonal takes one away,
    // and the prism without braces has 18 - 9 - 6 = 3. Three atoms in a line have 9 - 2 - 5 = 2.
    const FrameCase cases[] = {
        {"tetrahedron", test::Tetrahedron(), 0, {6}},
        {"flat square: its shear and its fold", test::FlatSquare(), 2, {6}},
        {"square with a diagonal: a hinge", test::SquareWithDiagonal(), 1, {6}},
        {"braced prism", test::BracedPrism(), 0, {6}},
        {"prism without its braces", {test::BracedPrism().atoms, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {0, 3}, {1, 4}, {2, 5}}}, 3, {6}},
        {"one atom", {{{0, 0, 0}}, {}}, 0, {3}},
        {"one link", {{{0, 0, 0}, {1, 0, 0}}, {{0, 1}}}, 0, {5}},
        {"three atoms in a line: the middle one moves sideways", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1}, {1, 2}}}, 2, {5}},
        {"a triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1}, {1, 2}, {2, 0}}}, 0, {6}},
        {"a tetrahedron and a square apart", test::WithPart(test::Tetrahedron(), test::FlatSquare(), 5), 2, {6, 6}},
        {"two prisms apart", test::WithPart(test::BracedPrism(), test::BracedPrism(), 3), 0, {6, 6}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RigidGroup> groups = AnalyseRigidity(*test::VehicleOf(c.frame));
        EXPECT_EQ(FloppyModes(groups), c.floppyModes);
        std::vector<int> trivial;
        for (const RigidGroup& g : groups) trivial.push_back(g.trivialMotions);
        // Comparing the whole list also checks the number of groups and their order.
        EXPECT_EQ(trivial, c.trivialMotions);
    }
}

TEST(Rigidity, TheHingeNamesTheTwoAtomsOffItsLine) {
    const std::vector<RigidGroup> groups = AnalyseRigidity(*test::VehicleOf(test::SquareWithDiagonal()));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].floppyModes.size(), 1u);
    // The square folds about the diagonal 0-2, so atoms 0 and 2 lie on the hinge and are left out.
    EXPECT_EQ(groups[0].floppyModes[0], (std::vector<int32_t>{1, 3}));
}

TEST(Rigidity, AnAtomHungOnTwoLinksOfABodyIsTheOneThatSwings) {
    Frame frame = test::Tetrahedron();
    // Linked to atoms 1 and 2, the new atom can circle the line between them: 15 - 8 - 6 = 1 mode.
    // The mode must name the atom and not the tetrahedron, though the motion between them is
    // relative.
    frame.atoms.push_back({1, 1, 1});
    frame.links.push_back({1, 4});
    frame.links.push_back({2, 4});
    const std::vector<RigidGroup> groups = AnalyseRigidity(*test::VehicleOf(frame));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].floppyModes.size(), 1u);
    EXPECT_EQ(groups[0].floppyModes[0], (std::vector<int32_t>{4}));
}

TEST(Rigidity, TheFirstAtomCanBeTheOneThatSwings) {
    // The same frame with the hung atom stored first, so the answer can't depend on taking atom 0
    // as part of the fixed body.
    const Frame frame{{{1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                      {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {2, 0}, {3, 0}}};
    const std::vector<RigidGroup> groups = AnalyseRigidity(*test::VehicleOf(frame));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].floppyModes.size(), 1u);
    EXPECT_EQ(groups[0].floppyModes[0], (std::vector<int32_t>{0}));
}

TEST(Rigidity, SpringsAndBrokenLinksHoldNothingRigidly) {
    // One step below FIXED_ONE a link counts as a spring, so no atoms are joined and each is a
    // group of its own.
    auto vehicle = test::VehicleOf(test::Tetrahedron(), FIXED_ONE - 1);
    EXPECT_EQ(AnalyseRigidity(*vehicle).size(), 4u);
    vehicle = test::VehicleOf(test::Tetrahedron());
    vehicle->links[5].atomB = vehicle->links[5].atomA;  // 2-3 becomes 2-2: a square-like frame of 5 links
    // Atom 99 doesn't exist, so this link drops out too. Four links remain, a triangle with atom 3
    // hanging on one link: 12 - 4 - 6 = 2 modes.
    vehicle->links[4].atomB = 99;
    const std::vector<RigidGroup> groups = AnalyseRigidity(*vehicle);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(FloppyModes(groups), 2);
}

}  // namespace
}  // namespace gv
