#include "interchange/mesh_simplification.h"

#include <gtest/gtest.h>

#include <cmath>

#include "interchange/model_conversion.h"

namespace gv {
namespace {

// A flat 100 x 100 grid, a vertex per face corner as the readers hand it back,
// with a texture seam down x = 50: the right half's texture coordinates are
// those of the left half moved by 0.5.
ImportedMesh SeamedGrid() {
    constexpr int CELLS = 100;
    ImportedMesh mesh;
    mesh.materials.emplace_back();
    auto corner = [&](int x, int z, bool right) {
        mesh.vertices.push_back({float(x), 0, float(z), float(x) / CELLS + (right ? 0.5f : 0), float(z) / CELLS});
        return uint32_t(mesh.vertices.size() - 1);
    };
    for (int z = 0; z < CELLS; ++z)
        for (int x = 0; x < CELLS; ++x) {
            const bool right = x >= CELLS / 2;
            const uint32_t a = corner(x, z, right), b = corner(x + 1, z, right), c = corner(x, z + 1, right),
                           d = corner(x + 1, z + 1, right);
            mesh.triangles.push_back({{a, c, d}, 0});
            mesh.triangles.push_back({{a, d, b}, 0});
        }
    return mesh;
}

TEST(MeshSimplification, FitsTheCapacitiesKeepingTheShapeAndTheSeam) {
    ImportedMesh mesh = SeamedGrid();
    ASSERT_GT(SizeOfModel(mesh).faces, 8000u);
    ASSERT_TRUE(SimplifyToCapacity(mesh));
    const ModelSize size = SizeOfModel(mesh);
    EXPECT_LE(size.faces, 8000u);
    EXPECT_LE(size.vertices, 8000u);
    double area = 0;
    for (const ImportedTriangle& t : mesh.triangles) {
        const ImportedVertex* v[3] = {&mesh.vertices[t.corner[0]], &mesh.vertices[t.corner[1]], &mesh.vertices[t.corner[2]]};
        // Every corner of a triangle keeps the texture coordinates of one side of the seam.
        const bool right = v[0]->u - v[0]->x / 100 > 0.25f;
        for (const ImportedVertex* corner : v) {
            EXPECT_NEAR(corner->u, corner->x / 100 + (right ? 0.5f : 0), 1e-5);
            EXPECT_NEAR(corner->v, corner->z / 100, 1e-5);
            EXPECT_TRUE(right ? corner->x >= 50 : corner->x <= 50);
        }
        area += std::abs((v[1]->x - v[0]->x) * (v[2]->z - v[0]->z) - (v[1]->z - v[0]->z) * (v[2]->x - v[0]->x)) / 2;
    }
    EXPECT_NEAR(area, 100.0 * 100.0, 1);
}

TEST(MeshSimplification, AModelThatFitsIsLeftAlone) {
    ImportedMesh mesh;
    mesh.materials.emplace_back();
    mesh.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
    mesh.triangles = {{{0, 1, 2}, 0}};
    const ImportedMesh before = mesh;
    EXPECT_TRUE(SimplifyToCapacity(mesh));
    EXPECT_EQ(mesh, before);
}

}  // namespace
}  // namespace gv
