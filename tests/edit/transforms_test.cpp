/*
 * Checks the moves of a whole object (flip, quarter turn, centring) and of the selected vertices
 * (move, resize, rotate), with the bounding box alongside. Small odd coordinates are used so that
 * a swapped axis, a lost sign or a different rounding shows up in exact comparisons. Where an
 * operation can be undone by repeating it, the test goes back to a copy taken at the start.
 */
#include <gtest/gtest.h>

#include "edit/object_transforms.h"
#include "edit/vertex_transforms.h"
#include "formats/object_builders.h"
#include "model/bounding_box.h"

namespace gv {
namespace {

using test::AddRecord;
using test::AddTriangle;
using test::AddVertex;
using test::EmptyObject;
using test::RecordingMessages;

constexpr Fixed16 ONE = FIXED_ONE;

// One record of each kind, with the triangle at words 0 to 10, the sprite from word 11 and the
// line from word 19. The tests below address words by these offsets.
std::unique_ptr<ObjectRecord> Sample() {
    auto object = EmptyObject();
    AddVertex(*object, 3, -5, 7, 1000, -2000, 3000);
    AddVertex(*object, -11, 13, 17, 0, 0, ONE);
    AddVertex(*object, 19, 23, -29, ONE, 0, 0);
    AddTriangle(*object, 0, 1, 2, 9, {1, 2, 3, 4, 5, 6});
    AddRecord(*object, {FACE_SPRITE, 0, 100, 1, 7, 8, 9, 10});
    AddRecord(*object, {FACE_LINE, 0, 300, 600, 0, 2, 1, 1, 1, 1});
    return object;
}

TEST(Transforms, FlipMirrorsOneAxisAndKeepsTrianglesFacingOut) {
    auto object = Sample();
    const auto original = std::make_unique<ObjectRecord>(*object);
    RecordingMessages messages;
    ASSERT_TRUE(FlipAxis(*object, Axis::X, messages));
    EXPECT_EQ(object->vertices[0], (Vertex{-3, -5, 7, -1000, -2000, 3000}));
    // A mirror image reverses the winding, so the first two corners trade places along with their
    // texture points; without that the triangle would face inwards.
    EXPECT_EQ(std::vector<uint32_t>(object->faces.begin(), object->faces.begin() + 11),
              (std::vector<uint32_t>{3, 9, 1, 0, 2, 3, 4, 1, 2, 5, 6}));
    EXPECT_EQ(object->faces[11 + 3], 1u);  // sprites and lines unchanged
    ASSERT_TRUE(FlipAxis(*object, Axis::X, messages));
    EXPECT_TRUE(test::SameDocument(*object, *original));
}

TEST(Transforms, QuarterTurnsFollowTheTableAndFourRestore) {
    struct Case {
        Axis axis;
        Vertex turned;
    };
    // Axis::X turns x and y and keeps z, Axis::Y keeps y, and Axis::Z keeps x. Under Axis::X the
    // point (3, -5, 7) becomes (-y, x, z) = (5, 3, 7), and the normal turns the same way.
    for (const Case& c : {Case{Axis::X, {5, 3, 7, 2000, 1000, 3000}}, Case{Axis::Y, {-7, -5, 3, -3000, -2000, 1000}},
                          Case{Axis::Z, {3, 7, 5, 1000, 3000, 2000}}}) {
        auto object = Sample();
        const auto original = std::make_unique<ObjectRecord>(*object);
        Rotate90(*object, c.axis);
        EXPECT_EQ(object->vertices[0], c.turned);
        for (int i = 0; i < 3; ++i) Rotate90(*object, c.axis);
        EXPECT_TRUE(test::SameDocument(*object, *original));
    }
}

TEST(Transforms, CenterModesShiftByMinimumOrTruncatedMiddle) {
    auto object = EmptyObject();
    AddVertex(*object, -3, 2 * ONE, -ONE, 1, 2, 3);
    AddVertex(*object, 4, 5 * ONE, 3 * ONE);
    CenterObject(*object, CenterMode::MID, CenterMode::MIN, CenterMode::MID);  // "Center car"
    // The x range -3 to 4 has its middle at 0.5, cut to 0, so x stays. The y minimum of 2 moves to
    // 0, and the z range -1 to 3 shifts down by its middle, 1. Normals are directions and do not
    // move.
    EXPECT_EQ(object->vertices[0], (Vertex{-3, 0, -2 * ONE, 1, 2, 3}));
    EXPECT_EQ(object->vertices[1], (Vertex{4, 3 * ONE, 2 * ONE, 0, 0, 0}));
    CenterObject(*object, CenterMode::NONE, CenterMode::MID, CenterMode::NONE);
    EXPECT_EQ(object->vertices[1].y, 3 * ONE / 2);
}

TEST(Transforms, BoundingBoxOfSelectedVerticesCountsThem) {
    auto object = Sample();
    auto box = BoundingBox(*object, true);
    EXPECT_EQ(box.selectedVertexCount, 0);
    EXPECT_EQ(box.min, (Vec3Fix{INT32_MAX, INT32_MAX, INT32_MAX}));
    EXPECT_EQ(box.max, (Vec3Fix{INT32_MIN, INT32_MIN, INT32_MIN}));
    // With nothing selected, min and max keep their starting values. The centre is min + ((max -
    // min) >> 1); in wrapping 32-bit arithmetic the difference is 1, half of it is 0, and the
    // centre equals min.
    EXPECT_EQ(box.centre, (Vec3Fix{INT32_MAX, INT32_MAX, INT32_MAX}));
    object->vertexSelected[1] = object->vertexSelected[2] = 1;
    box = BoundingBox(*object, true);
    EXPECT_EQ(box.selectedVertexCount, 2);
    EXPECT_EQ(box.centre, (Vec3Fix{4, 18, -6}));  // -11 + (30 >> 1), 13 + 5, -29 + 23
    box = BoundingBox(*object, false);
    // The count is of selected vertices even when the box spans all of them.
    EXPECT_EQ(box.selectedVertexCount, 2);
    EXPECT_EQ(box.min, (Vec3Fix{-11, -5, -29}));
}

TEST(Transforms, VertexTransformsTouchOnlyTheSelection) {
    auto object = Sample();
    object->vertexSelected[0] = object->vertexSelected[1] = 1;
    MoveVertices(*object, {1, 2, 3});
    EXPECT_EQ(object->vertices[0].x, 4);
    EXPECT_EQ(object->vertices[2].x, 19);

    object = EmptyObject();
    AddVertex(*object, 3, -3, 10, 5, 6, 7);
    AddVertex(*object, 3, 3, 3);
    AddRecord(*object, {FACE_SPRITE, 0, 300, 0, 0, 0, 0, 0});
    AddRecord(*object, {FACE_LINE, 0, 0xFFFFFFF0u, 30, 0, 1, 0, 0, 0, 0});
    object->vertexSelected[0] = 1;
    RecordingMessages messages;
    ASSERT_TRUE(ResizeVertices(*object, {50, 50, 100}, {0, 0, 0}, false, messages));
    EXPECT_EQ(object->vertices[0], (Vertex{1, -1, 10, 5, 6, 7}));  // 1.5 and -1.5 truncate toward zero
    EXPECT_EQ(object->vertices[1].x, 3);
    // With the last flag set, radii grow by the mean of the three factors, (1 + 1 + 2) / 3. The
    // sprite going from exactly 300 to 400 also shows that the first call, without the flag, left
    // radii alone.
    ASSERT_TRUE(ResizeVertices(*object, {100, 100, 200}, {0, 0, 0}, true, messages));
    EXPECT_EQ(object->vertices[0].z, 20);
    EXPECT_EQ(object->faces[2], 400u);  // radii times 1.3333334, selection or not
    EXPECT_EQ(object->faces[8 + 3], 40u);
    // 4294967280 times the factor is 5726623210 after truncation, and its low 32 bits are
    // 0x555555EA.
    EXPECT_EQ(object->faces[8 + 2], 0x555555EAu);  // read as unsigned, kept to 32 bits
}

TEST(Transforms, RotateVerticesAboutTheCentre) {
    auto object = Sample();
    object->vertexSelected.fill(1);
    const auto original = std::make_unique<ObjectRecord>(*object);
    RotateVertices(*object, {5, 5, 5}, 0, 0, 0);
    EXPECT_TRUE(test::SameDocument(*object, *original));

    object = EmptyObject();
    AddVertex(*object, 2 * ONE, ONE, 0, ONE, 0, 0);
    object->vertexSelected[0] = 1;
    RotateVertices(*object, {ONE, ONE, 0}, 1.5707964f, 0, 0);  // a quarter turn of yaw
    // The offset from the centre is (1, 0, 0) and turns wholly into z. The sign of z is left open,
    // but the normal must turn to the same side as the position.
    const Vertex& v = object->vertices[0];
    EXPECT_NEAR(v.x, ONE, 1);
    EXPECT_NEAR(v.y, ONE, 1);
    EXPECT_NEAR(std::abs(v.z), ONE, 1);
    EXPECT_NEAR(std::abs(v.nz), ONE, 1);
    EXPECT_EQ(v.z < 0, v.nz < 0);
}

TEST(Transforms, AnUnknownRecordStopsTheWalkWithTheFatalError) {
    auto object = Sample();
    object->faces[11] = 7;
    RecordingMessages messages;
    EXPECT_FALSE(FlipAxis(*object, Axis::Y, messages));
    EXPECT_EQ(messages.fatal.size(), 1u);
    // The vertices are mirrored before the faces are walked, so y is already 5 when the walk
    // fails.
    EXPECT_EQ(object->vertices[0].y, 5);
}

}  // namespace
}  // namespace gv
