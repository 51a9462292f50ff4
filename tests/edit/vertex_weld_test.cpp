/*
 * Checks WeldByDistance, which joins selected vertices that lie close together and have similar
 * normals. The tests vary distance, angle limit, selection, the edges-only option and centring,
 * then read the result from the vertex count, the renumbered faces and the recorded messages. The
 * local AddVertex and Tilted place vertices on the x axis with a chosen normal, so a distance is
 * just a difference of x and an angle a difference of tilt.
 */
#include "edit/vertex_weld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edit/face_stream_listing.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::FaceVertices;
using test::RecordingMessages;
using V = std::vector<std::vector<uint32_t>>;
using Strings = std::vector<std::string>;

// Given in the fixed-point scale of the coordinates, hence the factor 65536.
constexpr float MIN_DISTANCE = 5.0f * 65536;  // the dialog's default, 5 units
constexpr float DEFAULT_ANGLE = 25;

// The flag is written first, while vertexCount is still the index of the slot about to be filled;
// after the append it would mark the next slot.
void AddVertex(ObjectRecord& object, double x, Vec3Fix normal, bool selected) {
    object.vertexSelected[object.vertexCount] = selected;
    AppendVertex(object, Vertex{Fixed16(x * FIXED_ONE), 0, 0, normal.x, normal.y, normal.z});
}

// Unit normal in the x-z plane, turned away from +z by the given degrees: 0 gives (0, 0,
// FIXED_ONE) and 180 the opposite direction.
Vec3Fix Tilted(double degrees) {
    const double r = degrees * 3.14159265358979 / 180;
    return {Fixed16(std::sin(r) * FIXED_ONE), 0, Fixed16(std::cos(r) * FIXED_ONE)};
}

TEST(WeldByDistance, DecidesByDistanceAngleSelectionAndEdges) {
    struct Case {
        const char* name;
        double secondX;
        double secondTilt;
        bool secondSelected;
        float maxAngle;
        bool edgesOnly;
        bool joined;  // the two share a triangle
        bool welds;
    };
    // The first vertex sits at 0, selected and untilted, so a row describes the second one against
    // it. The 400 row must weld like the 180 row: the plain cosine of 400 degrees equals that of
    // 40 and would turn opposite normals away.
    const Case cases[] = {
        {"4 units apart", 4, 0, true, DEFAULT_ANGLE, false, false, true},
        {"6 units apart", 6, 0, true, DEFAULT_ANGLE, false, false, false},
        {"second not selected", 4, 0, false, DEFAULT_ANGLE, false, false, false},
        {"normals 30 degrees apart", 4, 30, true, DEFAULT_ANGLE, false, false, false},
        {"normals 20 degrees apart", 4, 20, true, DEFAULT_ANGLE, false, false, true},
        {"opposite normals, angle 180", 4, 180, true, 180, false, false, true},
        {"opposite normals, angle 400", 4, 180, true, 400, false, false, true},
        {"edges only, no shared face", 4, 0, true, DEFAULT_ANGLE, true, false, false},
        {"edges only, shared triangle", 4, 0, true, DEFAULT_ANGLE, true, true, true},
    };
    for (const Case& c : cases) {
        auto object = test::EmptyObject();
        AddVertex(*object, 0, Tilted(0), true);
        AddVertex(*object, c.secondX, Tilted(c.secondTilt), c.secondSelected);
        // Two far, unselected vertices complete the triangles and take no part in a weld, so the
        // count is 4 without one and 3 after it.
        AddVertex(*object, 100, Tilted(0), false);
        AddVertex(*object, 200, Tilted(0), false);
        if (c.joined) test::AddTriangle(*object, 0, 1, 2);
        // Neither of these triangles has an edge between 0 and 1, so only the joined one can
        // satisfy the edges-only option.
        test::AddTriangle(*object, 0, 2, 3);
        test::AddTriangle(*object, 1, 2, 3);
        RecordingMessages messages;

        WeldByDistance(*object, MIN_DISTANCE, c.maxAngle, false, c.edgesOnly, messages);

        EXPECT_EQ(object->vertexCount, c.welds ? 3u : 4u) << c.name;
        // The collapsed triangle goes without a message of its own; just the vertex count is
        // shown.
        EXPECT_EQ(messages.shown, c.welds ? Strings{"1 vertices deleted."} : Strings{}) << c.name;
        if (c.welds) {
            // The shared triangle became (0, 0, 1) and went; both others now
            // run from vertex 0.
            EXPECT_EQ(FaceVertices(*object), (V{{0, 1, 2}, {0, 1, 2}})) << c.name;
            EXPECT_EQ(object->vertices[0].x, 0) << c.name;
        }
    }
}

// With centring, vertex 0 moves to 2 after absorbing the vertex at 4, and the
// vertex at 6.5 is then within 5 units of it; without, it stays out of reach.
TEST(WeldByDistance, LaterCandidatesAreMeasuredFromTheMovedPoint) {
    for (const bool centre : {false, true}) {
        auto object = test::EmptyObject();
        for (double x : {0.0, 4.0, 6.5}) AddVertex(*object, x, Tilted(0), true);
        RecordingMessages messages;
        // After the first weld, 6.5 - 2 = 4.5 is within reach, and the second midpoint is (2 +
        // 6.5) / 2 = 4.25. That is halfway from the moved vertex, not the mean of the three, which
        // would be 3.5.
        WeldByDistance(*object, MIN_DISTANCE, DEFAULT_ANGLE, centre, false, messages);
        if (centre) {
            EXPECT_EQ(object->vertexCount, 1u);
            EXPECT_EQ(object->vertices[0].x, Fixed16(4.25 * FIXED_ONE));
            EXPECT_EQ(object->vertices[0].nz, FIXED_ONE);
            EXPECT_EQ(messages.shown, Strings{"2 vertices deleted."});
        } else {
            EXPECT_EQ(object->vertexCount, 2u);
            EXPECT_EQ(object->vertices[1].x, Fixed16(6.5 * FIXED_ONE));
            EXPECT_EQ(object->vertexSelected[0], 1);
        }
    }
}

// Corner 0 equal to corner 2 survives the weld's own clean-up and is left to
// Delete Invalid Faces, which reports after the weld's count.
TEST(WeldByDistance, ReportsVerticesThenTheInvalidFacesItLeft) {
    auto object = test::EmptyObject();
    AddVertex(*object, 0, Tilted(0), true);
    AddVertex(*object, 50, Tilted(0), false);
    AddVertex(*object, 1, Tilted(0), true);
    test::AddTriangle(*object, 0, 1, 2);
    test::AddLine(*object, 0, 2);
    test::AddTriangle(*object, 0, 1, 0);  // already invalid
    object->faceSelected[1] = 1;
    RecordingMessages messages;

    // Vertices 0 and 2 are one unit apart and share an edge. Welding 2 into 0 turns the first
    // triangle into (0, 1, 0) and the line into (0, 0). The line goes in the weld's own clean-up
    // without being counted, so the message names 2 faces although three disappear.
    WeldByDistance(*object, MIN_DISTANCE, DEFAULT_ANGLE, true, true, messages);

    EXPECT_EQ(messages.shown, (Strings{"1 vertices deleted.", "2 faces deleted."}));
    EXPECT_EQ(FaceVertices(*object), V{});
    EXPECT_EQ(object->stats.faceCount, 0);
    // The selection flag was the line's and has to go with it.
    EXPECT_EQ(object->faceSelected[0], 0);
}

}  // namespace
}  // namespace gv
