/*
 * Pins down the exact text that Encode3dg4 makes from an object; nothing is read back here. The
 * tests build an object in memory with the shared helpers, vertices before the faces that name
 * them by index, and encode it. Small objects are compared with the whole expected text, the
 * largest one just by its two count lines.
 */
#include <gtest/gtest.h>

#include "formats/geo4_export.h"
#include "formats/object_builders.h"

namespace gv {
namespace {

using test::AddRecord;
using test::AddTriangle;
using test::AddVertex;
using test::EmptyObject;

constexpr Fixed16 ONE = FIXED_ONE;

TEST(Geo4Export, WritesMaterialsVerticesAndReversedTriangles) {
    auto object = EmptyObject();
    object->textureName = "car.pcx";
    object->flags = 4;
    // The file negates the third component of positions and normals: (1.5, 2, 3) prints as 1.5 2
    // -3, and a normal z of 1 as -1.
    AddVertex(*object, 3 * ONE / 2, 2 * ONE, 3 * ONE, 0, 0, ONE);
    AddVertex(*object, 0, 0, 0);
    AddVertex(*object, 0, 0, 0);
    AddRecord(*object, {FACE_SPRITE, 0x8000, 0, 0, 0, 0, 0, 0});
    // Two colours of one key, then a chromakey key with the textured bit.
    AddTriangle(*object, 0, 1, 2, 0x7C00, {1, 2, 3, 4, 5, 6});
    // The first two corners print swapped, their texture points with them: corners 0 1 2 with
    // points 1 2 3 4 5 6 become 1 0 2 and 3 4 1 2 5 6. Five-bit colour channels are multiplied by
    // eight, so 0x001F gives 31 * 8 = 248 and 0x7C00 gives 248 << 16 = 16252928.
    AddTriangle(*object, 2, 1, 0, 0x001F);
    AddTriangle(*object, 0, 0, 1, 0xFE068000);
    EXPECT_EQ(Encode3dg4(*object),
              "3DG4\n"
              "texture car.pcx\n"
              "scale      1.00000000\n"
              "flags 4\n"
              "material\n  alpha     255\n  envfactor 0\n  chromakey 0\n  softedge  0\n"
              "material\n  alpha     255\n  envfactor 6\n  chromakey 1\n  softedge  1\n"
              "vertices 3\n"
              "     1.50000000      2.00000000     -3.00000000      0.00000000      0.00000000     -1.00000000\n"
              "     0.00000000      0.00000000      0.00000000      0.00000000      0.00000000      0.00000000\n"
              "     0.00000000      0.00000000      0.00000000      0.00000000      0.00000000      0.00000000\n"
              "triangles 3\n"
              "0 16252928 1 0 2 3.000000 4.000000 1.000000 2.000000 5.000000 6.000000\n"
              "0 248 1 2 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
              "1 0 0 0 1 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
              "eof\n");
}

// The sprite yields no material and no triangle, so the vertex lines run straight into eof.
TEST(Geo4Export, AnObjectWithoutTrianglesHasNoMaterialsAndNoTriangleLine) {
    auto object = EmptyObject();
    AddVertex(*object, 0, 0, 0);
    AddRecord(*object, {FACE_SPRITE, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Encode3dg4(*object),
              "3DG4\ntexture \nscale      1.00000000\nflags 0\nvertices 1\n"
              "     0.00000000      0.00000000      0.00000000      0.00000000      0.00000000      0.00000000\n"
              "eof\n");
}

TEST(Geo4Export, ExportsTheLargestObject) {
    auto object = EmptyObject();
    for (int i = 0; i < MAX_VERTICES; ++i) AddVertex(*object, i, 0, 0);
    test::AddTriangles(*object, MAX_FACES);
    const std::string text = Encode3dg4(*object);
    EXPECT_NE(text.find("vertices 8000\n"), std::string::npos);
    EXPECT_NE(text.find("triangles 8000\n"), std::string::npos);
}

}  // namespace
}  // namespace gv
