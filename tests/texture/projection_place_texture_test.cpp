#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formats/object_builders.h"
#include "texture/projection_place_texture.h"

namespace gv {
namespace {

using test::AddRecord;
using test::AddTriangle;
using test::AddVertex;
using test::EmptyObject;
using test::RecordingMessages;

constexpr Fixed16 ONE = FIXED_ONE;

std::vector<int32_t> Points(const ObjectRecord& object, size_t position = 0) {
    const ConstFaceView face(&object.faces[position], TRIANGLE_LAYOUT);
    std::vector<int32_t> points;
    for (int k = 0; k < 3; ++k) points.insert(points.end(), {face.s(k), face.t(k)});
    return points;
}

std::unique_ptr<ObjectRecord> OneTriangle() {
    auto object = EmptyObject();
    AddVertex(*object, 0, 0, 0);
    AddVertex(*object, 2 * ONE, 0, 0);
    AddVertex(*object, 0, ONE, 0);
    AddTriangle(*object, 0, 1, 2, 0, {1, 1, 1, 1, 1, 1});
    return object;
}

void Place(ObjectRecord& object, ProjectionKind kind, bool all, const ProjectionAngles& angles = {}) {
    RecordingMessages messages;
    ASSERT_TRUE(PlaceTexture(object, kind, all, angles, messages));
    EXPECT_TRUE(messages.Silent());
}

TEST(PlaceTexture, PlanarZStretchesEachAxisOverTheMiddleHalf) {
    auto object = OneTriangle();
    object->vertexSelected.fill(1);
    object->stSelected.fill(1);
    Place(*object, ProjectionKind::Z, false);
    EXPECT_EQ(Points(*object), (std::vector<int32_t>{4096, 12288, 12288, 12288, 4096, 4096}));

    // The view kind with the camera on the object's axes is the same plane.
    auto viewed = OneTriangle();
    Place(*viewed, ProjectionKind::VIEW, true);
    EXPECT_EQ(Points(*viewed), Points(*object));
    Place(*viewed, ProjectionKind::VIEW, true, {{0, 0, 0}, 0, 0, 1.5707964f});
    EXPECT_NE(Points(*viewed), Points(*object));
}

TEST(PlaceTexture, PlacesOnlyTheChosenPoints) {
    auto object = OneTriangle();
    object->stSelected[1] = 1;
    AddRecord(*object, {FACE_SPRITE, 0, 0, 0, 1, 1, 1, 1});
    Place(*object, ProjectionKind::Z, false);
    // One placed point: both axes collapse to the middle.
    EXPECT_EQ(Points(*object), (std::vector<int32_t>{1, 1, 8192, 8192, 1, 1}));
    EXPECT_EQ(object->faces[11 + 4], 1u);  // the sprite's points were not chosen
    Place(*object, ProjectionKind::Z, true);
    EXPECT_EQ(std::vector<uint32_t>(object->faces.begin() + 15, object->faces.begin() + 19),
              (std::vector<uint32_t>{4096, 4096, 12288, 12288}));
}

TEST(PlaceTexture, PlanarYIgnoresTheHeight) {
    std::vector<int32_t> first;
    for (Fixed16 height : {0, 7 * ONE, -300 * ONE}) {
        auto object = EmptyObject();
        for (auto [x, z] : {std::pair{0, 0}, {ONE, 0}, {ONE, ONE}, {0, ONE}}) AddVertex(*object, x, height, z);
        AddTriangle(*object, 0, 1, 2);
        AddTriangle(*object, 0, 2, 3);
        Place(*object, ProjectionKind::Y, true);
        std::vector<int32_t> points = Points(*object);
        const auto second = Points(*object, 11);
        points.insert(points.end(), second.begin(), second.end());
        EXPECT_EQ(points, (std::vector<int32_t>{4096, 4096, 12288, 4096, 12288, 12288, 4096, 4096, 12288, 12288,
                                                4096, 12288}));
        if (first.empty()) first = points;
        EXPECT_EQ(points, first);
    }
}

TEST(PlaceTexture, PlanarXPutsZAlongSAndHeightUpTheTexture) {
    // The Z case's triangle turned into the x = const plane, at a different x
    // for each corner: x is not used.
    auto object = EmptyObject();
    AddVertex(*object, 5 * ONE, 0, 0);
    AddVertex(*object, -3 * ONE, 0, 2 * ONE);
    AddVertex(*object, 0, ONE, 0);
    AddTriangle(*object, 0, 1, 2);
    Place(*object, ProjectionKind::X, true);
    EXPECT_EQ(Points(*object), (std::vector<int32_t>{4096, 12288, 12288, 12288, 4096, 4096}));
}

constexpr int SEGMENTS = 8;

// A band of 2 x SEGMENTS triangles around the vertical axis, of radius 4.
std::unique_ptr<ObjectRecord> Ring() {
    auto object = EmptyObject();
    for (int i = 0; i < SEGMENTS; ++i) {
        // Offset by a little so that one segment straddles the seam behind the axis.
        const double angle = 2 * M_PI * (i + 0.5) / SEGMENTS;
        for (Fixed16 y : {0, ONE})
            AddVertex(*object, Fixed16(std::sin(angle) * 4 * ONE), y, Fixed16(std::cos(angle) * 4 * ONE));
    }
    for (uint32_t i = 0; i < SEGMENTS; ++i) {
        const uint32_t a = 2 * i, b = 2 * ((i + 1) % SEGMENTS);
        AddTriangle(*object, a, b, b + 1);
        AddTriangle(*object, a, b + 1, a + 1);
    }
    return object;
}

TEST(PlaceTexture, CylindersKeepEveryFaceOnOneSideOfTheSeam) {
    for (ProjectionKind kind : {ProjectionKind::Y_CYLINDER, ProjectionKind::Y_CYLINDER_VIEW, ProjectionKind::SPHERE_Y}) {
        auto object = Ring();
        Place(*object, kind, true);
        for (int f = 0; f < 2 * SEGMENTS; ++f) {
            const auto p = Points(*object, size_t(11 * f));
            const auto [low, high] = std::minmax({p[0], p[2], p[4]});
            EXPECT_LE(high - low, 8192 / 4) << "face " << f;
            EXPECT_GE(low, 4096);
            EXPECT_LE(high, 12288);
        }
    }
}

TEST(PlaceTexture, TheCylindersAxisRunsThroughTheSelectedVertices) {
    // The ring's vertices selected and one far to the side that is not: the
    // ring is placed about its own axis, as if the far vertex were not there.
    auto alone = Ring();
    Place(*alone, ProjectionKind::Y_CYLINDER, true);
    auto withFar = Ring();
    AddVertex(*withFar, 40 * ONE, 0, 0);
    std::fill_n(withFar->vertexSelected.begin(), 2 * SEGMENTS, 1);
    Place(*withFar, ProjectionKind::Y_CYLINDER, true);
    EXPECT_EQ(test::FaceWords(*withFar), test::FaceWords(*alone));
}

TEST(PlaceTexture, AnObjectTurnedTooFarStillPlacesAndEnds) {
    ProjectionAngles angles;
    angles.objectAngles[0] = 1e20f;
    for (ProjectionKind kind : {ProjectionKind::Y_CYLINDER, ProjectionKind::SPHERE_Y}) {
        auto object = Ring();
        Place(*object, kind, true, angles);
        for (int f = 0; f < 2 * SEGMENTS; ++f)
            for (int32_t point : Points(*object, size_t(11 * f))) {
                EXPECT_GE(point, 4096) << "face " << f;
                EXPECT_LE(point, 12288) << "face " << f;
            }
    }
}

TEST(PlaceTexture, WithNothingSelectedTheCentreIsThatOfAllVertices) {
    // Far from the origin on the negative side: a centre at the largest
    // integer would wrap these points around.
    auto object = EmptyObject();
    AddVertex(*object, -30000 * ONE, 0, -30000 * ONE);
    AddVertex(*object, -29999 * ONE, 0, -30000 * ONE);
    AddVertex(*object, -30000 * ONE, 0, -29999 * ONE);
    AddTriangle(*object, 0, 1, 2);
    Place(*object, ProjectionKind::Y_CYLINDER, true);
    const auto p = Points(*object);
    EXPECT_EQ(std::minmax({p[0], p[2], p[4]}), (std::pair{4096, 12288}));
}

}  // namespace
}  // namespace gv
