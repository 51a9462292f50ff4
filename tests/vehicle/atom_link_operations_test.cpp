/*
 * Checks the editing of a vehicle's atoms and links, picking them on screen, and conversion
 * between a vehicle and an object. Links, atom faces, the object's relative vertices and the
 * current-atom field refer to atoms by index, and each atom owns a run of dirt triangles given by
 * start and count, so deleting or moving one atom has to adjust all of these together. Many tests
 * give records distinct values as tags and look where each tag ends up. The tables have a separate
 * count, so slots past it can hold leftovers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/object_append.h"
#include "support/recording_messages.h"
#include "vehicle/atom_operations.h"
#include "vehicle/link_operations.h"
#include "vehicle/vehicle_conversion.h"
#include "vehicle_fixtures.h"
#include "view/vehicle_pick.h"

namespace gv {
namespace {

using test::F;
using test::Link;
using test::MakeVehicle;
using test::RecordingMessages;

std::unique_ptr<ObjectRecord> EmptyObject() {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    return object;
}

// The trailing 1, 2, 3 differ from one another, so a comparison also fails if renumbering disturbs
// or reorders them.
RelativeVertex Bound(int32_t vertex, int32_t a, int32_t b, int32_t c) { return {vertex, a, b, c, 1, 2, 3}; }

TEST(DeleteAtom, RemovesItsRecordsAndRenumbersTheRest) {
    auto v = MakeVehicle({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                         {Link(0, 2), Link(0, 4), Link(2, 3), Link(3, 4), Link(1, 0)});
    v->atomFaceCount = 3;
    v->atomFaces[0] = {0, 1, 2};
    v->atomFaces[1] = {1, 3, 4};
    v->atomFaces[2] = {4, 0, 1};
    // Atom 2 owns triangle 1; atom 4 owns 0 and 2 after it in the table.
    v->dirtTriangleCount = 3;
    v->dirtTriangles[1].s0 = 222;
    v->dirtTriangles[2].s0 = 444;
    v->atoms[2].dirtStart = 1;
    v->atoms[2].dirtCount = 1;
    v->atoms[4].dirtStart = 2;
    v->atoms[4].dirtCount = 1;
    auto object = EmptyObject();
    object->relativeVertexCount = 2;
    object->relativeVertices[0] = Bound(7, 0, 1, 2);
    object->relativeVertices[1] = Bound(8, 4, 3, 1);
    v->currentAtom = 2;

    DeleteAtom(*v, *object, 2);
    EXPECT_EQ(v->atomCount, 4);
    EXPECT_EQ(v->atoms[3].x, 4);
    // (0,2) removed, (1,0) moved into its slot; (2,3) removed, (3,4) moved in.
    ASSERT_EQ(v->linkCount, 3);
    EXPECT_EQ(v->links[0], Link(1, 0));
    EXPECT_EQ(v->links[1], Link(0, 3));
    EXPECT_EQ(v->links[2], Link(2, 3));
    ASSERT_EQ(v->atomFaceCount, 2);
    // Unlike the links, the faces keep their order: {0, 1, 2} goes and the other two move down a
    // slot. Indices above 2 drop by one, so {1, 3, 4} becomes {1, 2, 3}.
    EXPECT_EQ(v->atomFaces[0], (AtomFace{1, 2, 3}));
    EXPECT_EQ(v->atomFaces[1], (AtomFace{3, 0, 1}));
    ASSERT_EQ(v->dirtTriangleCount, 2);
    EXPECT_EQ(v->dirtTriangles[1].s0, 444);
    // One triangle before this run is gone, so its start falls from 2 to 1.
    EXPECT_EQ(v->atoms[3].dirtStart, 1);
    ASSERT_EQ(object->relativeVertexCount, 1);
    // The binding that used atom 2 is removed whole. In the other one the atoms 4, 3, 1 become 3,
    // 2, 1, while 8 is a vertex number and must not be renumbered.
    EXPECT_EQ(object->relativeVertices[0], Bound(8, 3, 2, 1));
    EXPECT_EQ(v->currentAtom, 1);

    // The current index drops by one when the deleted atom is at or before it: 2 to 1 above, 1 to
    // 0 here, and 0 to -1 below, which means no current atom.
    DeleteAtom(*v, *object, 0);
    EXPECT_EQ(v->currentAtom, 0);
    v->currentAtom = 0;
    DeleteAtom(*v, *object, 0);
    EXPECT_EQ(v->currentAtom, -1);
    DeleteAtom(*v, *object, -1);  // no current atom: nothing
    DeleteAtom(*v, *object, 9);
    EXPECT_EQ(v->atomCount, 2);
}

TEST(DeleteAtom, TakesItsWholeRunAndNoOtherAtomsTriangles) {
    auto v = MakeVehicle({{}, {}, {}});
    // Atom 0 owns triangle 0, atom 1 triangles 1 and 2, atom 2 triangle 3.
    v->dirtTriangleCount = 4;
    for (int i = 0; i < 4; ++i) v->dirtTriangles[i].s0 = 10 + i;
    v->atoms[0].dirtCount = 1;
    v->atoms[1].dirtStart = 1;
    v->atoms[1].dirtCount = 2;
    v->atoms[2].dirtStart = 3;
    v->atoms[2].dirtCount = 1;
    auto object = EmptyObject();
    // Triangles 11 and 12 go together. Atom 2 becomes atom 1 and its start falls by two, from 3 to
    // 1. Atom 0's run lies before the gap and stays.
    DeleteAtom(*v, *object, 1);
    ASSERT_EQ(v->dirtTriangleCount, 2);
    EXPECT_EQ(v->dirtTriangles[0].s0, 10);
    EXPECT_EQ(v->dirtTriangles[1].s0, 13);
    EXPECT_EQ(v->atoms[0].dirtStart, 0);
    EXPECT_EQ(v->atoms[0].dirtCount, 1);
    EXPECT_EQ(v->atoms[1].dirtStart, 1);
    EXPECT_EQ(v->atoms[1].dirtCount, 1);
}

TEST(MoveAtomHome, CurrentAtomGoesFirstAndIndicesFollow) {
    auto v = MakeVehicle({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {Link(3, 0), Link(4, 2)});
    v->atoms[3].dirtStart = 5;
    v->atomFaceCount = 1;
    v->atomFaces[0] = {1, 3, 4};
    auto object = EmptyObject();
    object->relativeVertexCount = 1;
    object->relativeVertices[0] = Bound(0, 3, 2, 0);
    v->currentAtom = 3;
    // Atom 3 takes index 0, atoms 0 to 2 move up by one and 4 stays. Each stored index follows
    // that map, so link (4, 2) becomes (4, 3) and face {1, 3, 4} becomes {2, 0, 4}.
    MoveAtomHome(*v, *object);
    const int32_t order[5] = {3, 0, 1, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v->atoms[i].x, order[i]);
    EXPECT_EQ(v->atoms[0].dirtStart, 5);
    EXPECT_EQ(v->links[0], Link(0, 1));
    EXPECT_EQ(v->links[1], Link(4, 3));
    EXPECT_EQ(v->atomFaces[0], (AtomFace{2, 0, 4}));
    EXPECT_EQ(object->relativeVertices[0], Bound(0, 0, 3, 1));
    EXPECT_EQ(v->currentAtom, 0);

    v->currentAtom = 1;  // the second atom changes places with the first
    MoveAtomHome(*v, *object);
    EXPECT_EQ(v->atoms[0].x, 0);
    EXPECT_EQ(v->atoms[1].x, 3);
    EXPECT_EQ(v->links[0], Link(1, 0));
    EXPECT_EQ(v->currentAtom, 0);
}

TEST(CreateAtom, CopiesTheCurrentPositionUpToTheCapacity) {
    RecordingMessages messages;
    auto v = MakeVehicle({});
    // An empty vehicle has no atom to copy, so the first one starts at the origin.
    ASSERT_TRUE(CreateAtom(*v, messages));
    EXPECT_EQ(AtomPosition(v->atoms[0]), (Vec3Fix{0, 0, 0}));
    v->atoms[0] = {F(1), F(2), F(3), F(4), 9, 3, 2};
    ASSERT_TRUE(CreateAtom(*v, messages));
    // Only the position is copied. The other fields start at zero, so the new atom owns no dirt
    // triangles.
    EXPECT_EQ(v->atoms[1], (AtomRecord{F(1), F(2), F(3), 0, 0, 0, 0}));
    EXPECT_EQ(v->currentAtom, 1);
    v->currentAtom = -1;
    // With atoms present but none current there is no position to copy. This refusal is silent:
    // the list checked at the end holds just the capacity message.
    EXPECT_FALSE(CreateAtom(*v, messages));
    v->currentAtom = 0;
    v->atomCount = MAX_ATOMS;
    EXPECT_FALSE(CreateAtom(*v, messages));
    EXPECT_EQ(v->atomCount, MAX_ATOMS);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many atoms (limit 200)."});
}

TEST(NormalizeLinks, EachClassGetsItsMeasureAndRigidDuplicatesGo) {
    auto v = MakeVehicle({{0, 0, 0}, {F(10), 0, 0}, {}, {0, F(3), F(4)}, {}, {}, {}, {F(1), 0, 0}},
                         {Link(0, 1), Link(0, 1, 100), Link(0, 3, 0), Link(3, 7), Link(7, 3), Link(3, 7, 500)});
    v->links[1].min = 11;
    v->links[2].min = 22;
    RecordingMessages messages;
    NormalizeAllLinks(*v, messages);
    // Link 0 is rigid and 10 long, so its limits become half and one and a half times that. Link 2
    // spans (0, 3, 4), which has length 5.
    EXPECT_EQ(v->links[0].length, F(10));
    EXPECT_EQ(v->links[0].min, F(5));
    EXPECT_EQ(v->links[0].max, F(15));
    EXPECT_EQ(v->links[1].length, 0);  // spring: untouched
    EXPECT_EQ(v->links[1].min, 11);
    EXPECT_EQ(v->links[2].length, F(5));  // force 0: length only
    EXPECT_EQ(v->links[2].min, 22);
    // (7, 3) names the atoms of (3, 7) in reverse order and still counts as a duplicate.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Duplicated link found."});
    EXPECT_EQ(v->linkCount, 5);  // (7,3) gone; the spring (3,7) stays
    EXPECT_EQ(v->links[4].force, 500);

    v->currentLink = 2;
    // Called for one link, force 0 gets limits as well: 0 and 1.5 * 5 = 7.5, where the rigid link
    // above got half its length as minimum.
    NormalizeLink(*v);
    EXPECT_EQ(v->links[2].min, 0);
    EXPECT_EQ(v->links[2].max, F(7.5));
    // The new force reaches the rigid link, while the spring and the link of force 0 keep theirs.
    SetForces(*v, 0x20000);
    EXPECT_EQ(v->links[0].force, 0x20000);
    EXPECT_EQ(v->links[1].force, 100);
    EXPECT_EQ(v->links[2].force, 0);
    v->currentLink = -1;
    DeleteLink(*v);
    EXPECT_EQ(v->linkCount, 5);

    // A spring first and a rigid link on the same atoms after it: both stay.
    auto pair = MakeVehicle({{0, 0, 0}, {F(2), 0, 0}}, {Link(0, 1, 100), Link(1, 0)});
    RecordingMessages quiet;
    NormalizeAllLinks(*pair, quiet);
    EXPECT_EQ(pair->linkCount, 2);
    EXPECT_TRUE(quiet.Silent());
}

TEST(PickVehicle, NearestAtomWithinFivePixelsThenLinks) {
    auto v = MakeVehicle({{}, {}, {}, {}}, {Link(2, 3)});
    std::vector<AtomOnScreen> screen{{104, 100, 0}, {100, 103, 0}, {95, 100, 0}, {200, 100, 2}};
    v->currentAtom = 3;
    EXPECT_EQ(PickVehicle(*v, screen, 100, 100), PICKED_ATOM);  // 16 and 9 and 25: the second
    EXPECT_EQ(v->currentAtom, 1);
    screen[1].clipCode = 2;  // outside the view: not an atom to pick
    screen[0].sx = 105;
    EXPECT_EQ(PickVehicle(*v, screen, 100, 100), PICKED_LINK);  // 25 is not below 25
    // No atom qualified, so the links were tried. (100, 100) lies on the line from atom 2 at (95,
    // 100) to atom 3 at (200, 100). The clip code bars atom 3 from being picked, but not from
    // being a link end.
    EXPECT_EQ(v->currentLink, 0);
    v->currentLink = 5;
    EXPECT_EQ(PickVehicle(*v, screen, 150, 105), PICKED_NOTHING);  // 5 pixels off the segment
    // Atom 3 is only a little over 4 pixels away, but its clip code rules it out.
    EXPECT_EQ(PickVehicle(*v, screen, 201 + 3, 101), PICKED_NOTHING);  // beyond its end
    EXPECT_EQ(PickVehicle(*v, screen, 150, 96), PICKED_LINK);
    // Only atoms 0 and 1 have screen positions here, so link (2, 3) must be skipped rather than
    // read past the span.
    EXPECT_EQ(PickVehicle(*v, std::span<const AtomOnScreen>(screen).first(2), 150, 100), PICKED_NOTHING);
}

TEST(PickVehicle, PickingAnAtomAgainCyclesThroughItsFaces) {
    auto v = MakeVehicle({{}, {}, {}, {}});
    v->atomFaceCount = 4;
    v->atomFaces[0] = {1, 2, 3};
    v->atomFaces[1] = {0, 1, 2};
    v->atomFaces[2] = {1, 2, 3};
    v->atomFaces[3] = {0, 2, 3};
    std::vector<AtomOnScreen> screen{{10, 10, 0}, {50, 50, 0}, {90, 90, 0}, {130, 130, 0}};
    v->currentAtomFace = 0;
    // Atom 0 lies in faces 1 and 3. While the current face contains the picked atom, the next such
    // face is chosen, wrapping from 3 back to 1.
    PickVehicle(*v, screen, 10, 10);
    EXPECT_EQ(v->currentAtomFace, 1);
    PickVehicle(*v, screen, 10, 10);
    EXPECT_EQ(v->currentAtomFace, 3);
    PickVehicle(*v, screen, 10, 10);
    EXPECT_EQ(v->currentAtomFace, 1);

    // An atom only in the last face, picked while the current face lacks it.
    v->atomFaces[1] = {1, 2, 3};
    v->currentAtomFace = 1;
    PickVehicle(*v, screen, 10, 10);
    EXPECT_EQ(v->currentAtomFace, 3);

    // In the first and the last face: the first is taken.
    v->atomFaces[0] = {0, 1, 2};
    v->currentAtomFace = 1;
    // Face 1 is current and lacks the atom, so the search begins at face 0. Going forward from
    // face 1 would have found 3.
    PickVehicle(*v, screen, 10, 10);
    EXPECT_EQ(v->currentAtomFace, 0);
}

TEST(PointSegmentDistance, OnlyWhereThePerpendicularMeetsTheSegment) {
    // The first two arguments are the point, and the segment runs from the origin to the last two.
    // A perpendicular foot exactly on an end still counts. Beyond an end, or for a segment without
    // length, the result is far above the five-pixel pick limit.
    EXPECT_FLOAT_EQ(PointSegmentDistance(5, 3, 10, 0), 3);
    EXPECT_FLOAT_EQ(PointSegmentDistance(10, -4, 10, 0), 4);
    EXPECT_FLOAT_EQ(PointSegmentDistance(0, 3, 10, 0), 3);
    EXPECT_FLOAT_EQ(PointSegmentDistance(-1, 1, 10, 0), 10000000.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistance(11, 1, 10, 0), 10000000.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistance(0, 0, 0, 0), 10000000.0f);
}

TEST(Reorient, SquareInTheFrameStaysAndTurnedOneTurnsBack) {
    auto v = MakeVehicle({{F(-1), 0, F(-1)}, {F(1), 0, F(-1)}, {F(-1), 0, F(1)}, {F(1), 0, F(1)}, {F(2), F(3), 0}});
    const VehicleRecord before = *v;
    Reorient(*v);
    EXPECT_TRUE(test::SameTables(before, *v));

    // The same square turned a quarter about y and moved: it comes back.
    auto turned = MakeVehicle({{F(9), F(5), F(1)}, {F(9), F(5), F(-1)}, {F(11), F(5), F(1)}, {F(11), F(5), F(-1)}});
    // The centre (10, 5, 0) goes to the origin, and the edge from atom 0 to atom 1, which points
    // along -z, turns back to +x. The tolerance of 2 fixed-point units allows for rounding.
    Reorient(*turned);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(turned->atoms[i].x, before.atoms[i].x, 2);
        EXPECT_NEAR(turned->atoms[i].y, before.atoms[i].y, 2);
        EXPECT_NEAR(turned->atoms[i].z, before.atoms[i].z, 2);
    }

    // Three atoms are no frame, whatever the slot after them holds.
    auto three = MakeVehicle({{F(9), F(5), F(1)}, {F(9), F(5), F(-1)}, {F(11), F(5), F(1)}, {F(11), F(5), F(-1)}});
    // Lowering the count leaves the fourth position in its slot, so code that ignored atomCount
    // would find a full square.
    three->atomCount = 3;
    const VehicleRecord threeBefore = *three;
    Reorient(*three);
    EXPECT_TRUE(test::SameTables(threeBefore, *three));

    // Four atoms at one point give no direction to build axes from, so the vehicle must stay as it
    // is.
    auto degenerate = MakeVehicle({{F(1), 0, 0}, {F(1), 0, 0}, {F(1), 0, 0}, {F(1), 0, 0}});
    const VehicleRecord flat = *degenerate;
    Reorient(*degenerate);
    EXPECT_TRUE(test::SameTables(flat, *degenerate));
}

TEST(ResizeVehicle, ScalesEachAxisAboutTheOrigin) {
    auto v = MakeVehicle({{F(10), F(-10), F(3)}});
    // The factors are percentages: 50% of 10 is 5, 200% of -10 is -20, and 100% keeps 3.
    ResizeVehicle(*v, 50, 200, 100);
    EXPECT_EQ(AtomPosition(v->atoms[0]), (Vec3Fix{F(5), F(-20), F(3)}));
}

TEST(Conversion, SkeletonToObjectAndBack) {
    auto v = MakeVehicle({{0, 0, 0}, {F(4), 0, 0}, {0, F(4), 0}},
                         {Link(0, 1), Link(1, 2, 100), Link(2, 0, 0), Link(0, 2, FIXED_ONE)});
    auto object = EmptyObject();
    RecordingMessages messages;
    ConvertToObject(*v, *object, messages);
    EXPECT_EQ(object->vertexCount, 3u);
    EXPECT_EQ(object->flags, PHYSICAL_VERTICES);
    EXPECT_EQ(object->stats.lineCount, 4);
    std::vector<std::vector<uint32_t>> lines;
    ForEachFace(object->faces, [&](ConstFaceView f, const FacePlace&) {
        // Each link yields one line face, in link order, and its force decides material and
        // radius. s(1) is 3200 even for link (1, 2), which is longer than the others.
        lines.push_back({f.material(), uint32_t(f.radius(0)), f.vertex(0), f.vertex(1), uint32_t(f.s(1))});
    });
    EXPECT_EQ(lines[0], (std::vector<uint32_t>{0x7FFF, 32768, 0, 1, 3200}));
    EXPECT_EQ(lines[1], (std::vector<uint32_t>{0x7C00, 0x50000, 1, 2, 3200}));
    EXPECT_EQ(lines[2], (std::vector<uint32_t>{0, 8192, 2, 0, 3200}));
    EXPECT_EQ(lines[3], (std::vector<uint32_t>{0x7FFF, 32768, 0, 2, 3200}));  // 1.0 is rigid

    // Atom 0 keeps its dirt triangle; the slots the new atoms take own none.
    auto back = MakeVehicle({{}});
    back->atomFaceCount = 1;
    back->dirtTriangleCount = 1;
    back->atoms[0].dirtCount = 1;
    back->atoms[1].dirtCount = 2;
    back->atoms[2].dirtStart = 7;
    back->atoms[2].dirtCount = 3;
    ASSERT_TRUE(ConvertFromObject(*back, *object, messages));
    EXPECT_EQ(back->atomCount, 3);
    EXPECT_EQ(back->atoms[0].dirtCount, 1);
    EXPECT_EQ(back->atoms[1].dirtCount, 0);
    EXPECT_EQ(back->atoms[2].dirtCount, 0);
    ASSERT_EQ(back->linkCount, 4);
    EXPECT_EQ(back->links[1], Link(1, 2));  // every link comes back rigid and unmeasured
    EXPECT_EQ(back->atomFaceCount, 1);
    EXPECT_EQ(back->currentDirtTriangle, -1);
}

TEST(Conversion, TrianglesGiveThreeLinksAndSpritesRadii) {
    auto object = EmptyObject();
    for (int i = 0; i < 3; ++i) AppendVertex(*object, Vertex{F(i), 0, 0});
    size_t end = 0;
    // Words not listed are zero. A triangle has its vertices in words 2 to 4, a sprite its radius
    // and vertex in words 2 and 3, and a line its vertices in words 4 and 5.
    const uint32_t triangle[11] = {FACE_TRIANGLE, 0, 0, 1, 2};
    const uint32_t sprite[8] = {FACE_SPRITE, 0, uint32_t(F(2.5)), 1};
    const uint32_t pastTheVertices[10] = {FACE_LINE, 0, 0, 0, 0, 3};  // makes no link
    // end carries the end of the face data from one append to the next, so it starts at 0 and is
    // shared by the calls.
    AppendFaceRecord(*object, end, triangle);
    AppendFaceRecord(*object, end, sprite);
    AppendFaceRecord(*object, end, pastTheVertices);
    auto v = MakeVehicle({});
    RecordingMessages messages;
    ASSERT_TRUE(ConvertFromObject(*v, *object, messages));
    ASSERT_EQ(v->linkCount, 3);
    EXPECT_EQ(v->links[1], Link(0, 2));
    EXPECT_EQ(v->links[2], Link(1, 2));
    EXPECT_EQ(v->atoms[1].radius, F(2.5));
}

TEST(Conversion, AnObjectOfExactlyTheCapacitiesConverts) {
    auto object = EmptyObject();
    for (int i = 0; i < MAX_ATOMS; ++i) AppendVertex(*object, Vertex{F(i), 0, 0});
    size_t end = 0;
    const uint32_t triangle[11] = {FACE_TRIANGLE, 0, 0, 1, 2};
    const uint32_t line[10] = {FACE_LINE, 0, 0, 0, 198, 199};
    // 166 triangles give 498 links and two lines make up the 500. The triangles are identical, so
    // the conversion must not merge equal links.
    for (int k = 0; k < MAX_LINKS / 3; ++k) AppendFaceRecord(*object, end, triangle);
    for (int k = 0; k < MAX_LINKS % 3; ++k) AppendFaceRecord(*object, end, line);
    auto v = MakeVehicle({});
    RecordingMessages messages;
    ASSERT_TRUE(ConvertFromObject(*v, *object, messages));
    EXPECT_EQ(v->atomCount, MAX_ATOMS);
    EXPECT_EQ(v->atoms[MAX_ATOMS - 1].x, F(MAX_ATOMS - 1));
    EXPECT_EQ(v->linkCount, MAX_LINKS);
    EXPECT_EQ(v->links[MAX_LINKS - 1], Link(198, 199));
    EXPECT_TRUE(messages.Silent());
}

TEST(Conversion, TooLargeAnObjectChangesNothing) {
    auto object = EmptyObject();
    for (int i = 0; i < MAX_ATOMS + 1; ++i) AppendVertex(*object, Vertex{});
    auto v = MakeVehicle({{1, 1, 1}});
    const VehicleRecord before = *v;
    RecordingMessages messages;
    EXPECT_FALSE(ConvertFromObject(*v, *object, messages));
    // Lowering the count to 3 gets the second call past the atom limit, so that it meets the link
    // limit: 167 triangles would need 501 links.
    object->vertexCount = 3;
    size_t end = 0;
    const uint32_t triangle[11] = {FACE_TRIANGLE, 0, 0, 1, 2};
    for (int k = 0; k < MAX_LINKS / 3 + 1; ++k) AppendFaceRecord(*object, end, triangle);
    EXPECT_FALSE(ConvertFromObject(*v, *object, messages));
    // One comparison covers both refusals: neither may leave a partly converted vehicle behind.
    EXPECT_TRUE(test::SameTables(before, *v));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Too many atoms (limit 200).", "Too many links (limit 500)."}));
}

}  // namespace
}  // namespace gv
