#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/object_append.h"
#include "physics/drop_measures.h"
#include "physics/drop_pose.h"
#include "physics/drop_test.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"
#include "vehicle/binding.h"
#include "vehicle/vehicle_files.h"
#include "../vehicle/vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::Link;
using test::MakeVehicle;

// Links measured as Normalize All Links measures rigid ones.
void Normalize(VehicleRecord& v) {
    for (int32_t i = 0; i < v.linkCount; ++i) {
        LinkRecord& link = v.links[i];
        link.length = VecLength(VecSub(AtomPosition(v.atoms[link.atomB]), AtomPosition(v.atoms[link.atomA])));
        link.min = link.length - (link.length >> 1);
        link.max = link.length + (link.length >> 1);
    }
}

std::unique_ptr<VehicleRecord> Tetrahedron(Fixed16 force) {
    auto v = MakeVehicle({{0, 0, 0}, {F(2), 0, 0}, {F(1), 0, F(1.7)}, {F(1), F(1.6), F(0.6)}},
                         {Link(0, 1, force), Link(0, 2, force), Link(0, 3, force), Link(1, 2, force),
                          Link(1, 3, force), Link(2, 3, force)});
    Normalize(*v);
    return v;
}

double LinkLength(const DropTest& t, const DropLink& link) { return (t.position[link.b] - t.position[link.a]).norm(); }

// The largest |strain| of the rods over the whole run, sampled every few substeps.
double WorstRodStrain(DropTest& t, double seconds) {
    double worst = 0;
    for (int step = 0; t.time < seconds; ++step) {
        DropSubstep(t);
        if (step % 8) continue;
        for (const DropLink& link : t.links)
            if (link.rod) worst = std::max(worst, std::abs(LinkLength(t, link) / link.rest - 1));
    }
    return worst;
}

TEST(DropTest, RigidTetrahedronKeepsItsLinksAndComesToRest) {
    for (Fixed16 force : {FIXED_ONE, NEW_LINK_FORCE, Fixed16(0x1000000), Fixed16(0x7FFFFFFF)}) {
        SCOPED_TRACE(force);
        auto v = Tetrahedron(force);
        v->links[v->linkCount] = Link(0, 3, force);  // left over past the count: not a link
        DropTest t = StartDropTest(*v);
        EXPECT_EQ(t.links.size(), 6u);
        EXPECT_LT(WorstRodStrain(t, 4.0), 0.01);
        EXPECT_TRUE(DropTestSettled(t));
        EXPECT_NEAR(FindLowestAtom(t).height, 0.0, 1e-6);
    }
}

// Springs of every force a file holds stay bounded and come down onto the ground.
TEST(DropTest, SpringsOfAnyForceStayFinite) {
    for (Fixed16 force : {Fixed16(1), Fixed16(0x100), Fixed16(0x8000), Fixed16(0xFFFF), Fixed16(-0x8000), Fixed16(0)}) {
        SCOPED_TRACE(force);
        auto v = Tetrahedron(force);
        DropTest t = StartDropTest(*v);
        RunDropTest(t, 3.0);
        for (const Eigen::Vector3d& p : t.position) {
            ASSERT_TRUE(p.allFinite());
            EXPECT_GE(p.y(), t.groundY - 1e-9);
            EXPECT_LT((p - t.start[0]).norm(), 10 * t.size);
        }
    }
}

// Resting on its base, a tetrahedron of springs sags under its weight the
// more the weaker its springs are.
TEST(DropTest, WeakerSpringsSagMore) {
    double previousTop = 0;
    for (Fixed16 force : {Fixed16(0x200), Fixed16(0x2000), Fixed16(0xFFFF)}) {
        SCOPED_TRACE(force);
        auto v = Tetrahedron(force);
        DropTest t = StartDropTest(*v);
        RunDropTest(t, 4.0);
        const double top = t.position[3].y() - t.groundY;
        EXPECT_GT(top, previousTop);
        EXPECT_LT(top, 1.6);
        previousTop = top;
    }
}

// A square standing on edge, leaning a little: with four rods it folds flat,
// a diagonal keeps it standing.
TEST(DropTest, FloppySquareFoldsAndBracedOneStands) {
    struct Case {
        bool diagonal;
        bool folds;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.diagonal);
        auto v = MakeVehicle({{0, 0, 0}, {F(2), 0, 0}, {F(2.2), F(2), 0}, {F(0.2), F(1.99), 0}},
                             {Link(0, 1), Link(1, 2), Link(2, 3), Link(3, 0)});
        if (c.diagonal) v->links[v->linkCount++] = Link(0, 2);
        Normalize(*v);
        DropTest t = StartDropTest(*v);
        RunDropTest(t, 6.0);
        const double top = std::max(t.position[2].y(), t.position[3].y()) - t.groundY;
        if (c.folds) {
            EXPECT_LT(top, 0.35);
        } else {
            EXPECT_GT(top, 1.9);
            EXPECT_TRUE(DropTestSettled(t));
        }
    }
}

// min and max hold a link's length whatever its spring says; a link never
// measured (max 0) or with max below min is not limited.
TEST(DropTest, LimitsHoldTheLength) {
    struct Case {
        double distance, min, max;
        double low, high;  // the length after one substep
    };
    const Case cases[] = {
        {3.0, 0.5, 1.5, 1.5, 1.5},  // stretched past max
        {0.2, 0.5, 1.5, 0.5, 0.5},  // squeezed below min
        {3.0, 0.0, 0.0, 2.99, 3.0},  // not measured: the weak spring barely pulls
        {3.0, 2.0, 1.0, 2.99, 3.0},  // max below min
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto v = MakeVehicle({{0, F(5), 0}, {F(c.distance), F(5), 0}}, {Link(0, 1, 1)});
        v->links[0].length = F(1);
        v->links[0].min = F(c.min);
        v->links[0].max = F(c.max);
        DropTest t = StartDropTest(*v);
        DropSubstep(t);
        const double length = LinkLength(t, t.links[0]);
        EXPECT_GE(length, c.low - 1e-4);
        EXPECT_LE(length, c.high + 1e-4);
    }
}

TEST(DropTest, SampleTruckSettles) {
    auto truck = std::make_unique<VehicleRecord>();
    test::RecordingMessages messages;
    ASSERT_TRUE(LoadVhxFile(test::SamplePath("truck.vhx"), *truck, messages));
    DropTest t = StartDropTest(*truck);
    RunDropTest(t, 10.0);
    EXPECT_TRUE(DropTestSettled(t));
    EXPECT_NEAR(FindLowestAtom(t).height, 0.0, 1e-3 * t.size);
    EXPECT_LT(std::abs(LargestStrain(t).strain), 0.5);
}

TEST(DropMeasures, StrainLowestAndDeformation) {
    auto v = Tetrahedron(NEW_LINK_FORCE);
    DropTest t = StartDropTest(*v);
    EXPECT_EQ(FindLowestAtom(t).atom, 0);  // of the three on the base, the first
    EXPECT_NEAR(FindLowestAtom(t).height, 0.1 * t.size, 1e-9);
    // Turned a quarter round y and moved: no deformation at all.
    for (size_t i = 0; i < t.position.size(); ++i) {
        const Eigen::Vector3d s = t.start[i];
        t.position[i] = Eigen::Vector3d(s.z(), s.y(), -s.x()) + Eigen::Vector3d(5, -1, 2);
    }
    EXPECT_LT(MovedAgainstBody(t, 1)[0].distance, 1e-9);
    EXPECT_LT(std::abs(LargestStrain(t).strain), 1e-4);  // the rest lengths are rounded
    // Atom 3 pushed down by 0.4 compresses its links, most the one most in line (2-3 here).
    t.position[3].y() -= 0.4;
    const std::vector<AtomShift> moved = MovedAgainstBody(t, 2);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].atom, 3);
    EXPECT_GT(moved[0].distance, moved[1].distance);
    const LinkStrain strain = LargestStrain(t);
    EXPECT_LT(strain.strain, -0.05);
    const DropLink& worst = t.links[strain.link];
    EXPECT_TRUE(worst.a == 3 || worst.b == 3);
    t.position[1].y() -= 3;
    EXPECT_EQ(FindLowestAtom(t).atom, 1);
    EXPECT_NEAR(FindLowestAtom(t).height, t.position[1].y() - t.groundY, 1e-12);
}

TEST(DropPose, BoundVerticesFollowTheirFaceAndTheOthersStay) {
    auto v = Tetrahedron(NEW_LINK_FORCE);
    v->atomFaceCount = 1;
    v->atomFaces[0] = {0, 1, 2};
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    AppendVertex(*object, Vertex{F(1), F(0.5), F(0.5), 0, 0, F(1)});
    AppendVertex(*object, Vertex{F(7), F(7), F(7), 0, 0, F(1)});
    const BindingFrame frame = MakeBindingFrame(*v, 0, 1, 2);
    const Vec3Fix r = *BindRelative(frame, {F(1), F(0.5), F(0.5)});
    object->relativeVertices[object->relativeVertexCount++] = {0, 0, 1, 2, r.x, r.y, r.z};

    DropTest t = StartDropTest(*v);
    for (Eigen::Vector3d& p : t.position) p += Eigen::Vector3d(0, 3, 0);
    PoseCopies(t, *v, *object);
    EXPECT_NEAR(object->vertices[0].y, F(3.5), 4);
    EXPECT_NEAR(object->vertices[0].x, F(1), 4);
    EXPECT_EQ(object->vertices[1].y, F(7));
    EXPECT_EQ(v->atoms[3].y, F(1.6) + F(3));
}

}  // namespace
}  // namespace gv
