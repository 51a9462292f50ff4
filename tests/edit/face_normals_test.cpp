/*
 * Checks how face normals and centres are computed and how vertex normals are rebuilt from them.
 * RecalculateNormals zeroes the normals of selected vertices, adds contributions from selected
 * faces and brings the results to unit length. A contribution is the face normal plus a quarter of
 * the unit vector from the face's centre to the corner, so corners lean outward. Zero vectors have
 * to pass through both functions unchanged, as they cannot be normalised.
 */
#include "edit/face_normals.h"

#include <gtest/gtest.h>

#include "model/vec_math.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;

Vec3Fix NormalOf(const Vertex& v) { return {v.nx, v.ny, v.nz}; }
Vec3Fix PositionOf(const Vertex& v) { return {v.x, v.y, v.z}; }

// A right triangle in the plane z = 0, counter-clockwise seen from +z.
std::unique_ptr<ObjectRecord> FlatTriangle() {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    // Legs of 3 units put the centre at exactly (1, 1, 0), so the expected values need no
    // rounding.
    test::AddVertex(*object, 3 * FIXED_ONE, 0, 0);
    test::AddVertex(*object, 0, 3 * FIXED_ONE, 0);
    test::AddTriangle(*object, 0, 1, 2);
    return object;
}

// Results come in stream order: the triangle, its reversed winding, then one with a repeated
// corner. The last has no normal, but its centre still averages all three corners: x = (0 + 0 + 3)
// / 3 = 1.
TEST(FaceNormalAndCentre, FollowsTheWindingAndZeroForDegenerate) {
    auto object = FlatTriangle();
    test::AddTriangle(*object, 0, 2, 1);
    test::AddTriangle(*object, 0, 0, 1);
    std::vector<FaceNormalCentre> results;
    ForEachFace(object->faces, [&](ConstFaceView face, const FacePlace&) {
        results.push_back(FaceNormalAndCentre(*object, face));
    });
    EXPECT_EQ(results[0].normal, (Vec3Fix{0, 0, FIXED_ONE}));
    EXPECT_EQ(results[0].centre, (Vec3Fix{FIXED_ONE, FIXED_ONE, 0}));
    EXPECT_EQ(results[1].normal, (Vec3Fix{0, 0, -FIXED_ONE}));
    EXPECT_EQ(results[2].normal, Vec3Fix{});
    EXPECT_EQ(results[2].centre, (Vec3Fix{FIXED_ONE, 0, 0}));
}

TEST(RecalculateNormals, LeansEachCornerAwayFromTheCentre) {
    auto object = FlatTriangle();
    // Both selections matter: the face's lets it contribute, the vertices' has their old normals
    // discarded first.
    object->faceSelected[0] = 1;
    for (int i = 0; i < 3; ++i) object->vertexSelected[i] = 1;
    object->vertices[0].nx = 12345;  // thrown away: the vertex is selected
    RecordingMessages messages;

    RecalculateNormals(*object, messages);

    const Vec3Fix centre{FIXED_ONE, FIXED_ONE, 0};
    for (int i = 0; i < 3; ++i) {
        const Vec3Fix d = FixNormalize(VecSub(PositionOf(object->vertices[i]), centre));
        // The shift by 2 takes the quarter. For vertex 0 the direction is about (-0.707, -0.707,
        // 0), the sum (-0.177, -0.177, 1), and the unit result (-0.171, -0.171, 0.970).
        const Vec3Fix expected = FixNormalize(Vec3Fix{d.x >> 2, d.y >> 2, FIXED_ONE + (d.z >> 2)});
        EXPECT_EQ(NormalOf(object->vertices[i]), expected) << i;
        EXPECT_NE(expected, (Vec3Fix{0, 0, FIXED_ONE}));
    }
    // These signs test the outward lean independently of the formula repeated in the loop.
    EXPECT_LT(object->vertices[0].nx, 0);
    EXPECT_GT(object->vertices[1].nx, 0);
    EXPECT_GT(object->vertices[2].ny, 0);
    EXPECT_TRUE(messages.Silent());
}

// Vertex 0 goes from length 2 to 1. Vertex 1 is zeroed and stays so, since no face adds to it, and
// vertex 2 was zero from the start.
TEST(RecalculateNormals, WithoutSelectedFacesOnlyZeroesAndRenormalises) {
    auto object = FlatTriangle();
    object->vertices[0].nx = 2 * FIXED_ONE;   // not selected: normalised
    object->vertices[1].ny = 3 * FIXED_ONE;   // selected: zeroed
    object->vertexSelected[1] = 1;
    RecordingMessages messages;
    RecalculateNormals(*object, messages);
    EXPECT_EQ(NormalOf(object->vertices[0]), (Vec3Fix{FIXED_ONE, 0, 0}));
    EXPECT_EQ(NormalOf(object->vertices[1]), Vec3Fix{});
    EXPECT_EQ(NormalOf(object->vertices[2]), Vec3Fix{});
}

// A collinear triangle has no normal, and its middle corner lies on the
// centre: it gets nothing, the outer corners only their outward quarter.
TEST(RecalculateNormals, NeverNormalisesAZeroVector) {
    auto object = test::EmptyObject();
    // With x = 0, 1, 2 the centre is at 1, exactly on vertex 1. Vertex 0 receives only (-0.25, 0,
    // 0), which normalises to a full -1.
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i * FIXED_ONE, 0, 0);
    test::AddTriangle(*object, 0, 1, 2);
    object->faceSelected[0] = 1;
    for (int i = 0; i < 3; ++i) object->vertexSelected[i] = 1;
    RecordingMessages messages;
    RecalculateNormals(*object, messages);
    EXPECT_EQ(NormalOf(object->vertices[0]), (Vec3Fix{-FIXED_ONE, 0, 0}));
    EXPECT_EQ(NormalOf(object->vertices[1]), Vec3Fix{});
    EXPECT_EQ(NormalOf(object->vertices[2]), (Vec3Fix{FIXED_ONE, 0, 0}));
}

}  // namespace
}  // namespace gv
