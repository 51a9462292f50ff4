/*
 * Builds small objects record by record, turns them into export meshes and compares positions,
 * triangles, texture points and material words exactly. The quads made for sprites and lines add
 * their corners after the object's own vertices, so the tests find them by index from there on.
 * Faces without area must add nothing but be counted, and that count feeds the message text
 * checked at the end.
 */
#include "interchange/export_mesh.h"

#include <gtest/gtest.h>

#include "formats/object_builders.h"

namespace gv {
namespace {

constexpr Fixed16 ONE = FIXED_ONE;
using Corners = std::vector<std::array<float, 3>>;

// A sprite record holds its radius and then its vertex, a line record two radii and then two
// vertices. In "line along x" the radii 1 and 2 belong to vertices 0 and 1, so the band reaches y
// = -1 to 1 at x = 0 and y = -2 to 2 at x = 2.
struct QuadCase {
    const char* name;
    std::vector<uint32_t> record;  // after vertices (0,0,0) and (2,0,0), (0,0,3)
    Corners corners;               // empty: left out
};

// Sprites stand as squares facing the front view (the z axis), lines as
// bands across it, as wide as twice each end's radius.
const QuadCase QUAD_CASES[] = {
    {"sprite", {FACE_SPRITE, 0, ONE / 2, 1, 0, 0, 0, 0}, {{1.5f, -.5f, 0}, {2.5f, -.5f, 0}, {1.5f, .5f, 0}, {2.5f, .5f, 0}}},
    {"line along x", {FACE_LINE, 0, ONE, 2 * ONE, 0, 1, 0, 0, 0, 0},
     {{0, -1, 0}, {0, 1, 0}, {2, -2, 0}, {2, 2, 0}}},
    {"line along z", {FACE_LINE, 0, ONE, ONE, 0, 2, 0, 0, 0, 0}, {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 3}, {1, 0, 3}}},
    {"sprite of radius 0", {FACE_SPRITE, 0, 0, 1, 0, 0, 0, 0}, {}},
    {"line of length 0", {FACE_LINE, 0, ONE, ONE, 1, 1, 0, 0, 0, 0}, {}},
    {"line of radii 0", {FACE_LINE, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {}},
};

TEST(ExportMesh, SpritesAndLinesBecomeTheQuadsTheViewDraws) {
    for (const QuadCase& c : QUAD_CASES) {
        SCOPED_TRACE(c.name);
        auto object = test::EmptyObject();
        test::AddVertex(*object, 0, 0, 0);
        test::AddVertex(*object, 2 * ONE, 0, 0);
        test::AddVertex(*object, 0, 0, 3 * ONE);
        test::AddRecord(*object, c.record);
        const ExportMesh mesh = BuildExportMesh(*object);
        EXPECT_EQ(mesh.unwritten, c.corners.empty() ? 1 : 0);
        // Skips the object's three vertices; for a face that was left out nothing may follow them.
        const Corners added(mesh.positions.begin() + 3, mesh.positions.end());
        EXPECT_EQ(added, c.corners);
        if (c.corners.empty()) continue;
        ASSERT_EQ(mesh.triangles.size(), 2u);
        // Corners 3 to 6 are split along the diagonal from 4 to 5, and both triangles go round in
        // the same direction.
        EXPECT_EQ(mesh.triangles[0].positions, (std::array<uint32_t, 3>{3, 4, 5}));
        EXPECT_EQ(mesh.triangles[1].positions, (std::array<uint32_t, 3>{4, 6, 5}));
    }
}

TEST(ExportMesh, QuadsTakeTheirFacesTexturePointsAndMaterial) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddVertex(*object, ONE, 0, 0);
    // The sprite's rectangle from (100, 200) to (300, 400), its top at the top.
    test::AddRecord(*object, {FACE_SPRITE, 0x8123, ONE, 0, 100, 200, 300, 400});
    test::AddRecord(*object, {FACE_LINE, 0x4321, ONE, ONE, 0, 1, 10, 20, 30, 40});
    const ExportMesh mesh = BuildExportMesh(*object);
    ASSERT_EQ(mesh.triangles.size(), 4u);
    auto points = [&](int t) {
        std::vector<std::pair<int, int>> out;
        for (const ExportPoint& p : mesh.triangles[t].points) out.emplace_back(p.s, p.t);
        return out;
    };
    using P = std::vector<std::pair<int, int>>;
    // The sprite's first corner is its lower left one, so it takes t = 400, the bottom of the
    // rectangle.
    EXPECT_EQ(points(0), (P{{100, 400}, {300, 400}, {100, 200}}));
    EXPECT_EQ(points(1), (P{{300, 400}, {300, 200}, {100, 200}}));
    // On a line, s runs along it and t across it: both corners at the first end have s = 10, with
    // t = 20 and 40.
    EXPECT_EQ(points(2), (P{{10, 20}, {10, 40}, {30, 20}}));
    EXPECT_EQ(points(3), (P{{10, 40}, {30, 40}, {30, 20}}));
    EXPECT_EQ(mesh.triangles[1].material, 0x8123u);
    EXPECT_EQ(mesh.triangles[2].material, 0x4321u);
}

TEST(ExportMesh, PositionsAreTheVerticesInObjectUnits) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, ONE / 4, -3 * ONE, 1);
    // 255 * 65536 + 65535 is 16777215, the largest 24-bit number, which a float still holds
    // exactly; hence the comparison without a tolerance.
    test::AddVertex(*object, 255 * ONE + 65535, -ONE / 2, 0);
    const ExportMesh mesh = BuildExportMesh(*object);
    EXPECT_EQ(mesh.positions, (Corners{{0.25f, -3, 1.0f / 65536}, {255 + 65535.0f / 65536, -0.5f, 0}}));
    EXPECT_EQ(UnwrittenFacesText(0), "");
    EXPECT_EQ(UnwrittenFacesText(1), "1 face was left out: it has no area to draw.");
    EXPECT_EQ(UnwrittenFacesText(3), "3 faces were left out: they have no area to draw.");
}

}  // namespace
}  // namespace gv
