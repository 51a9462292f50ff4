/*
 * Checks the vehicle tables as entries are added, removed and cleared, then the 3x3 inversion and
 * the binding of points to a face of three atoms. The table tests look at counts, current indexes
 * and messages together, since an edit has to keep them in step. The binding tests build one frame
 * from three atoms, turn a point into coefficients with BindRelative and turn it back with
 * PlaceRelative. Values are 16.16 fixed point, so 65536 stands for 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/vehicle.h"
#include "support/recording_messages.h"
#include "vehicle/binding.h"
#include "vehicle/mat_inverse.h"
#include "vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Link;
using test::MakeVehicle;
using test::RecordingMessages;

TEST(VehicleModel, LinkClassesSplitAtOne) {
    // 65536 is force 1 and already rigid; one unit less is a spring, and so is a negative force.
    // Zero is a class of its own, not a weak spring.
    EXPECT_TRUE(IsRigidLink(Link(0, 1, 65536)));
    EXPECT_TRUE(IsSpringLink(Link(0, 1, 65535)));
    EXPECT_TRUE(IsSpringLink(Link(0, 1, -5)));
    EXPECT_TRUE(IsZeroForceLink(Link(0, 1, 0)));
    EXPECT_FALSE(IsSpringLink(Link(0, 1, 0)));
}

TEST(VehicleModel, NewLinkIsRigidAndUnmeasured) {
    auto v = MakeVehicle({{0, 0, 0}, {F(1), 0, 0}});
    RecordingMessages messages;
    ASSERT_TRUE(AddLink(*v, 0, 1, messages));
    EXPECT_EQ(v->linkCount, 1);
    EXPECT_EQ(v->currentLink, 0);
    const LinkRecord& link = v->links[0];
    // 0x100000 is 16.0, above the split at 65536, hence rigid. The length stays 0 although the
    // atoms are one apart: adding a link does not measure it.
    EXPECT_EQ(link.force, 0x100000);
    EXPECT_EQ(link.length, 0);
    EXPECT_EQ(link.min, 0);
    EXPECT_EQ(link.max, 0);
}

TEST(VehicleModel, RemoveLinkMovesTheLastIntoTheGap) {
    auto v = MakeVehicle({{}, {}, {}, {}, {}, {}}, {Link(0, 1), Link(1, 2), Link(2, 3), Link(3, 4), Link(4, 5)});
    v->currentLink = 4;
    RemoveLink(*v, 3);
    EXPECT_EQ(v->linkCount, 4);
    // Slot 3 now holds the old link 4, from atom 4 to atom 5, so an index kept across a removal
    // may name another link. currentLink must go from 4 to 3, or it would lie past the new count.
    EXPECT_EQ(v->links[3].atomA, 4);
    EXPECT_EQ(v->currentLink, 3);

    auto single = MakeVehicle({{}, {}}, {Link(0, 1)});
    RemoveLink(*single, 0);
    EXPECT_EQ(single->linkCount, 0);
    EXPECT_EQ(single->currentLink, -1);
    RemoveLink(*single, -1);  // nothing left: nothing happens
    EXPECT_EQ(single->linkCount, 0);
}

TEST(VehicleModel, GrowthStopsAtCapacityWithItsMessage) {
    auto v = MakeVehicle({{}, {}});
    RecordingMessages messages;
    v->linkCount = MAX_LINKS;
    v->currentLink = 7;
    EXPECT_FALSE(AddLink(*v, 0, 1, messages));
    EXPECT_EQ(v->linkCount, MAX_LINKS);
    EXPECT_EQ(v->currentLink, 7);
    v->atomFaceCount = MAX_ATOM_FACES;
    EXPECT_FALSE(AddAtomFace(*v, 0, 1, 0, messages));
    EXPECT_EQ(v->atomFaceCount, MAX_ATOM_FACES);
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Too many links (limit 500).", "Too many atom faces (limit 100)."}));
}

TEST(VehicleModel, NewVehicleEmptiesTablesAndKeepsSelection) {
    auto v = MakeVehicle({{}, {}}, {Link(0, 1)});
    v->atomFaceCount = 1;
    v->dirtTriangleCount = 1;
    v->currentAtom = 1;
    NewVehicle(*v);
    EXPECT_EQ(v->atomCount + v->linkCount + v->atomFaceCount + v->dirtTriangleCount, 0);
    // The selection outlives the table: currentAtom is 1 while atomCount is 0, so it has to be
    // checked against the count before use.
    EXPECT_EQ(v->currentAtom, 1);
}

TEST(MatInverse, InvertsAndRefusesSingular) {
    Mat3 m;
    const float values[9] = {2, 0, 0, 0, 4, 0, 1, 0, 1};
    std::copy(values, values + 9, m.m);
    Mat3 inverse;
    ASSERT_TRUE(MatInverse(m, inverse));
    const Mat3 product = MatMul(m, inverse);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(product.at(r, c), r == c ? 1.0f : 0.0f, 1e-6f);

    Mat3 singular;
    const float rows[9] = {1, 2, 3, 2, 4, 6, 0, 0, 1};
    std::copy(rows, rows + 9, singular.m);
    Mat3 untouched;
    EXPECT_FALSE(MatInverse(singular, untouched));
    // A refused inversion leaves its output alone; the 1 is what a default Mat3 holds at (0, 0).
    EXPECT_EQ(untouched.at(0, 0), 1.0f);
    Mat3 zero;
    std::fill(zero.m, zero.m + 9, 0.0f);
    EXPECT_FALSE(MatInverse(zero, untouched));
}

TEST(Binding, PointOnAtomCBindsToTheSecondAxis) {
    auto v = MakeVehicle({{F(1), F(2), F(3)}, {F(5), F(2), F(3)}, {F(1), F(2), F(9)}});
    const BindingFrame frame = MakeBindingFrame(*v, 0, 1, 2);
    const auto r = BindRelative(frame, AtomPosition(v->atoms[2]));
    ASSERT_TRUE(r);
    // The point is atom 2 itself: nothing along the edge to atom 1, one whole edge (65536) towards
    // atom 2, nothing along the normal.
    EXPECT_EQ(*r, (Vec3Fix{0, 65536, 0}));
    EXPECT_EQ(PlaceRelative(frame, *r), AtomPosition(v->atoms[2]));
}

TEST(Binding, PlaceUndoesBindWithinOneCoefficientStep) {
    auto v = MakeVehicle({{F(-40), F(10), F(-100)}, {F(40), F(10), F(-100)}, {F(-40), F(50), F(100)}});
    const BindingFrame frame = MakeBindingFrame(*v, 0, 1, 2);
    // A coefficient step of one moves the point by its axis's length in
    // units; n grows with the face's area, so the error is half their sum.
    double tolerance = 1;
    // For example, the edge from atom 0 to atom 1 is 80 long, so rounding its coefficient by half
    // a step moves the point by up to 40 raw units.
    for (int r = 0; r < 3; ++r)
        tolerance += 0.5 * std::hypot(frame.matrix.at(r, 0), frame.matrix.at(r, 1), frame.matrix.at(r, 2));
    for (Vec3Fix p : {Vec3Fix{F(3.25), F(-7), F(12)}, Vec3Fix{F(45), F(20), F(65)}, Vec3Fix{0, 0, 0}}) {
        const auto r = BindRelative(frame, p);
        ASSERT_TRUE(r);
        const Vec3Fix back = PlaceRelative(frame, *r);
        EXPECT_NEAR(back.x, p.x, tolerance);
        EXPECT_NEAR(back.y, p.y, tolerance);
        EXPECT_NEAR(back.z, p.z, tolerance);
    }
}

TEST(Binding, CollinearFaceHasNoFrame) {
    // The edges (1, 1, 0) and (3, 3, 0) are parallel, so their cross product is zero and the axes
    // span no space. BindRelative must then return nothing instead of coefficients.
    auto v = MakeVehicle({{0, 0, 0}, {F(1), F(1), 0}, {F(3), F(3), 0}});
    const BindingFrame frame = MakeBindingFrame(*v, 0, 1, 2);
    EXPECT_FALSE(frame.invertible);
    EXPECT_FALSE(BindRelative(frame, {F(1), 0, 0}));
}

}  // namespace
}  // namespace gv
