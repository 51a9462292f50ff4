/*
 * Checks vertices bound to atom faces and dirt triangles that are stored in one run per atom. The
 * binding tests select vertices, bind them, then move atoms or re-sort faces and read back
 * positions and coefficients. The dirt tests add, delete and drag triangles and check that the
 * start and count of an atom's run still match the shared table. Calls that can report a problem
 * get a RecordingMessages, so a test can compare the exact texts or require silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/object_append.h"
#include "support/recording_messages.h"
#include "vehicle/binding.h"
#include "vehicle/dirt_triangles.h"
#include "vehicle/relative_vertices.h"
#include "vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::MakeVehicle;
using test::RecordingMessages;

// Vertices are numbered in list order from 0. Their nz is 1.0, which lets a test see whether a
// move touched the normals.
std::unique_ptr<ObjectRecord> ObjectWith(std::initializer_list<Vec3Fix> points) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    for (const Vec3Fix& p : points) AppendVertex(*object, Vertex{p.x, p.y, p.z, 0, 0, F(1)});
    return object;
}

Vec3Fix PositionOf(const ObjectRecord& object, int v) {
    return {object.vertices[v].x, object.vertices[v].y, object.vertices[v].z};
}

// The edges from atom 0 run 8 units along x and 8 along y, so a vertex at (4, 0, 0) lies half way
// to atom 1 and gets the coefficients 4 / 8 = 0.5, stored as 32768, 0 and 0.
std::unique_ptr<VehicleRecord> Triangle() {
    auto v = MakeVehicle({{0, 0, 0}, {F(8), 0, 0}, {0, F(8), 0}});
    v->atomFaceCount = 1;
    v->atomFaces[0] = {0, 1, 2};
    return v;
}

TEST(RelativeVertices, MidpointFollowsTheMovedAtom) {
    auto v = Triangle();
    auto object = ObjectWith({{F(4), 0, 0}, {F(1), F(2), F(3)}});
    object->vertexSelected[0] = 1;
    RecordingMessages messages;
    SetVerticesRelative(*v, *object, messages);
    ASSERT_EQ(object->relativeVertexCount, 1);
    EXPECT_EQ(object->relativeVertices[0], (RelativeVertex{0, 0, 1, 2, 32768, 0, 0}));
    // The other two coefficients are 0, so vertex 0 lands half way from atom 0 to the new
    // position: (2, 6, 10) / 2 = (1, 3, 5).
    SetAtomPosition(v->atoms[1], {F(2), F(6), F(10)});
    MoveRelativeVertices(*v, *object);
    EXPECT_EQ(PositionOf(*object, 0), (Vec3Fix{F(1), F(3), F(5)}));
    EXPECT_EQ(object->vertices[0].nz, F(1));  // normals stay
    EXPECT_EQ(PositionOf(*object, 1), (Vec3Fix{F(1), F(2), F(3)}));  // not bound: stays
}

TEST(RelativeVertices, SetSkipsBoundVertices) {
    auto v = Triangle();
    auto object = ObjectWith({{F(1), 0, 0}, {F(2), 0, 0}, {F(3), 0, 0}});
    object->vertexSelected.fill(1);
    object->relativeVertexCount = 1;
    // Vertex 1 is already bound, with coefficients of 5 that a second binding would replace.
    object->relativeVertices[0] = {1, 2, 1, 0, 5, 5, 5};
    RecordingMessages messages;
    SetVerticesRelative(*v, *object, messages);
    ASSERT_EQ(object->relativeVertexCount, 3);
    EXPECT_EQ(object->relativeVertices[0].r1, 5);  // the old binding is kept
    // New entries go behind the old one in rising vertex order.
    EXPECT_EQ(object->relativeVertices[1].vertex, 0);
    EXPECT_EQ(object->relativeVertices[2].vertex, 2);
    EXPECT_TRUE(messages.Silent());
}

// Vertices 1 and 2 are to be bound (every filler entry binds vertex 0): they
// fit up to exactly 8000 entries, and past it neither is bound.
TEST(RelativeVertices, SetBindsAllOrNoneAtTheCapacity) {
    // Two slots are needed each time: from 7998 they fill the table to 8000, while from 7999 the
    // one free slot stays unused and the whole call is refused.
    const struct {
        int before;
        int after;
        bool refused;
    } cases[] = {
        {MAX_RELATIVE_VERTICES - 3, MAX_RELATIVE_VERTICES - 1, false},
        {MAX_RELATIVE_VERTICES - 2, MAX_RELATIVE_VERTICES, false},
        {MAX_RELATIVE_VERTICES - 1, MAX_RELATIVE_VERTICES - 1, true},
        {MAX_RELATIVE_VERTICES, MAX_RELATIVE_VERTICES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        auto v = Triangle();
        auto object = ObjectWith({{F(1), 0, 0}, {F(2), 0, 0}, {F(3), 0, 0}});
        object->vertexSelected.fill(1);
        object->relativeVertexCount = c.before;
        RecordingMessages messages;
        SetVerticesRelative(*v, *object, messages);
        EXPECT_EQ(object->relativeVertexCount, c.after);
        if (c.refused) {
            EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many relative vertices (limit 8000)."});
        } else {
            EXPECT_TRUE(messages.Silent());
            // The new entries are the last two below the new count: 7997 and 7998 when it ends at
            // 7999.
            EXPECT_EQ(object->relativeVertices[c.after - 2].vertex, 1);
            EXPECT_EQ(object->relativeVertices[c.after - 1].vertex, 2);
        }
    }
}

TEST(RelativeVertices, DegenerateFaceBindsNothingAndKeepsOldCoefficients) {
    // Atoms 0, 1 and 2 lie on the line x = y, so the face spans no plane and no coefficients can
    // be solved from it.
    auto v = MakeVehicle({{0, 0, 0}, {F(1), F(1), 0}, {F(2), F(2), 0}, {F(5), 0, 0}});
    v->atomFaceCount = 1;
    v->atomFaces[0] = {2, 1, 0};
    auto object = ObjectWith({{F(1), 0, 0}});
    object->vertexSelected[0] = 1;
    RecordingMessages messages;
    SetVerticesRelative(*v, *object, messages);
    EXPECT_EQ(object->relativeVertexCount, 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Atom face is degenerate."});

    // This entry is put in by hand, as if its atoms had become collinear after binding; an update
    // must leave 7, 8 and 9 alone.
    object->relativeVertexCount = 1;
    object->relativeVertices[0] = {0, 2, 1, 0, 7, 8, 9};
    UpdateRelativeCoords(*v, *object);
    EXPECT_EQ(object->relativeVertices[0], (RelativeVertex{0, 2, 1, 0, 7, 8, 9}));
    // The face's atoms are sorted even though nothing could be rebound through it.
    EXPECT_EQ(v->atomFaces[0], (AtomFace{0, 1, 2}));
}

TEST(RelativeVertices, UpdateSortsFacesDropsRepeatsAndRebindsInPlace) {
    auto v = MakeVehicle({{0, 0, 0}, {}, {F(10), F(1), 0}, {}, {}, {F(-3), F(9), F(2)}, {}, {}, {}, {F(1), F(2), F(12)}});
    v->atomFaceCount = 3;
    v->atomFaces[0] = {5, 2, 9};
    // Atom 4 appears twice, so this face is dropped and the one after it moves from index 2 to 1.
    v->atomFaces[1] = {4, 4, 7};
    v->atomFaces[2] = {9, 0, 5};
    auto object = ObjectWith({{F(1), F(3), F(5)}, {F(-2), F(4), F(0.5)}});
    object->vertexSelected.fill(1);
    v->currentAtomFace = 0;
    RecordingMessages messages;
    SetVerticesRelative(*v, *object, messages);
    UpdateRelativeCoords(*v, *object);
    ASSERT_EQ(v->atomFaceCount, 2);
    EXPECT_EQ(v->atomFaces[0], (AtomFace{2, 5, 9}));
    EXPECT_EQ(v->atomFaces[1], (AtomFace{0, 5, 9}));
    // A binding's atoms take the same rising order as the face, so its coefficients must now
    // belong to the order 2, 5, 9.
    EXPECT_EQ(object->relativeVertices[0].a, 2);
    // No atom has moved, so positions recomputed from the new coefficients must match these, apart
    // from rounding.
    const Vec3Fix before[2] = {PositionOf(*object, 0), PositionOf(*object, 1)};
    MoveRelativeVertices(*v, *object);
    // Within one coefficient step: half the summed lengths of the face's axes.
    const BindingFrame frame = MakeBindingFrame(*v, 2, 5, 9);
    double tolerance = 1;
    for (int r = 0; r < 3; ++r)
        tolerance += 0.5 * std::hypot(frame.matrix.at(r, 0), frame.matrix.at(r, 1), frame.matrix.at(r, 2));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(PositionOf(*object, i).x, before[i].x, tolerance);
        EXPECT_NEAR(PositionOf(*object, i).y, before[i].y, tolerance);
        EXPECT_NEAR(PositionOf(*object, i).z, before[i].z, tolerance);
    }
}

TEST(RelativeVertices, ClearUnbindsSelectedAndSkipsMissingAtoms) {
    auto object = ObjectWith({{}, {}, {}});
    object->relativeVertexCount = 3;
    object->relativeVertices[0] = {0, 0, 1, 2};
    object->relativeVertices[1] = {1, 0, 1, 150};  // names an atom the vehicle lacks
    object->relativeVertices[2] = {2, 0, 1, 2};
    auto v = Triangle();
    // The vehicle has 3 atoms, so index 150 is out of range and both calls must leave that entry
    // as it is.
    MoveRelativeVertices(*v, *object);
    UpdateRelativeCoords(*v, *object);
    EXPECT_EQ(object->relativeVertices[1], (RelativeVertex{1, 0, 1, 150}));
    // Only vertex 0 is selected: its entry goes, and the two behind it move down in the same
    // order.
    object->vertexSelected[0] = 1;
    ClearRelativeVertices(*object);
    ASSERT_EQ(object->relativeVertexCount, 2);
    EXPECT_EQ(object->relativeVertices[0].vertex, 1);
    EXPECT_EQ(object->relativeVertices[1].vertex, 2);
}

TEST(DirtTriangles, NewTriangleGoesAfterItsAtomsRun) {
    auto v = MakeVehicle({{}, {}});
    RecordingMessages messages;
    ASSERT_TRUE(NewDirtTriangle(*v, 0, messages));
    ASSERT_TRUE(NewDirtTriangle(*v, 0, messages));
    // The s0 values serve as labels that show later which triangle ended up in which slot.
    v->dirtTriangles[0].s0 = 1;
    v->dirtTriangles[1].s0 = 2;
    ASSERT_TRUE(NewDirtTriangle(*v, 1, messages));
    EXPECT_EQ(v->atoms[1].dirtStart, 2);
    EXPECT_EQ(v->atoms[1].dirtCount, 1);
    EXPECT_EQ(v->currentDirtTriangle, 2);
    // In 16.16 fixed point 0x100000 is 16 and 0x500000 is 80, which puts the corners at (16, 16),
    // (80, 16) and (16, 80).
    EXPECT_EQ(v->dirtTriangles[2], (DirtTriangle{0x100000, 0x100000, 0x500000, 0x100000, 0x100000, 0x500000}));
    v->dirtTriangles[2].s0 = 3;

    // Atom 0's run covers slots 0 and 1, so the new triangle goes into slot 2; atom 1's triangle,
    // labelled 3, shifts to slot 3 and its start follows.
    ASSERT_TRUE(NewDirtTriangle(*v, 0, messages));
    EXPECT_EQ(v->currentDirtTriangle, 2);
    EXPECT_EQ(v->atoms[0].dirtCount, 3);
    EXPECT_EQ(v->atoms[1].dirtStart, 3);
    EXPECT_EQ(v->dirtTriangles[3].s0, 3);
    EXPECT_EQ(v->dirtCorner, -1);

    // A bad atom index is refused silently: the list checked below holds just the capacity
    // message.
    EXPECT_FALSE(NewDirtTriangle(*v, 2, messages));  // no such atom
    v->dirtTriangleCount = MAX_DIRT_TRIANGLES;
    EXPECT_FALSE(NewDirtTriangle(*v, 0, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many dirt triangles (limit 100)."});
}

TEST(DirtTriangles, DeleteShrinksTheOwningRun) {
    auto v = MakeVehicle({{}, {}});
    RecordingMessages messages;
    NewDirtTriangle(*v, 0, messages);
    NewDirtTriangle(*v, 0, messages);
    NewDirtTriangle(*v, 1, messages);
    EXPECT_FALSE(DeleteDirtTriangle(*v, 3));
    EXPECT_FALSE(DeleteDirtTriangle(*v, -1));
    EXPECT_EQ(v->dirtTriangleCount, 3);
    // Slot 0 belongs to atom 0, whose run shrinks from 2 to 1 and keeps its start. Atom 1's start
    // drops from 2 to 1 because the table closes the gap.
    ASSERT_TRUE(DeleteDirtTriangle(*v, 0));
    EXPECT_EQ(v->atoms[0].dirtStart, 0);
    EXPECT_EQ(v->atoms[0].dirtCount, 1);
    EXPECT_EQ(v->atoms[1].dirtStart, 1);
    EXPECT_EQ(v->dirtTriangleCount, 2);
    // The triangle added last was selected at index 2, which no longer exists, so the selection is
    // cleared.
    EXPECT_EQ(v->currentDirtTriangle, -1);

    // Atom 1's first triangle sits just past atom 0's run: only atom 1 loses it.
    ASSERT_TRUE(DeleteDirtTriangle(*v, 1));
    EXPECT_EQ(v->atoms[0].dirtStart, 0);
    EXPECT_EQ(v->atoms[0].dirtCount, 1);
    EXPECT_EQ(v->atoms[1].dirtCount, 0);
    EXPECT_EQ(v->dirtTriangleCount, 1);
}

TEST(DirtTriangles, CornerPickWithinFiveTexelsThenDrag) {
    auto v = MakeVehicle({{}, {}});
    RecordingMessages messages;
    NewDirtTriangle(*v, 1, messages);
    v->currentAtom = 1;
    v->currentDirtTriangle = -1;
    // The result follows the last argument, not whether a corner was hit: a miss still returns
    // true.
    EXPECT_TRUE(DragDirtCorner(*v, F(80 + 5), F(16), true));  // 5 texels: no pick
    EXPECT_EQ(v->dirtCorner, -1);
    // Corner 1 is at (80, 16), 4 texels away. The call that picks it also moves it to the given
    // point, so s1 becomes 84 at once.
    EXPECT_TRUE(DragDirtCorner(*v, F(80 + 4), F(16), true));
    EXPECT_EQ(v->currentDirtTriangle, 0);
    EXPECT_EQ(v->dirtCorner, 1);
    EXPECT_EQ(v->dirtTriangles[0].s1, F(84));
    EXPECT_TRUE(DragDirtCorner(*v, F(120), F(30), true));  // dragging: no distance test
    EXPECT_EQ(v->dirtTriangles[0].s1, F(120));
    EXPECT_EQ(v->dirtTriangles[0].t1, F(30));
    // Passing false ends the drag and forgets the corner, so the next call has to pick by distance
    // again.
    EXPECT_FALSE(DragDirtCorner(*v, 0, 0, false));
    EXPECT_EQ(v->dirtCorner, -1);
    // The third corner drags as far as the first two.
    DragDirtCorner(*v, F(16), F(84), true);
    EXPECT_EQ(v->dirtCorner, 2);
    DragDirtCorner(*v, F(100), F(110), true);
    EXPECT_EQ(v->dirtTriangles[0].s2, F(100));
    EXPECT_EQ(v->dirtTriangles[0].t2, F(110));
    DragDirtCorner(*v, 0, 0, false);
    v->currentAtom = 0;  // another atom's triangles are not picked
    DragDirtCorner(*v, F(16), F(16), true);
    EXPECT_EQ(v->dirtCorner, -1);
}

}  // namespace
}  // namespace gv
