// An object written for other tools and read back through the importer.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "interchange/gltf_writer.h"
#include "interchange/model_import.h"
#include "interchange/obj_writer.h"
#include "interchange/object_triangles.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"
#include "texture/texture_image.h"

namespace gv {
namespace {

using test::Triangle;
using test::TrianglesOf;

// Eight corners off the whole units, two faces sharing a corner with other
// texture points (a seam), and material words of every kind: coloured,
// textured with specular and environment bits, alpha modes.
std::unique_ptr<ObjectRecord> SeamedBox() {
    auto object = test::EmptyObject();
    for (int k = 0; k < 8; ++k)
        test::AddVertex(*object, (k & 1 ? 3 : -2) * FIXED_ONE + 5 * k + 1, (k & 2 ? 7 : -1) * FIXED_ONE / 2 - k,
                        (k & 4 ? 40 : -9) * FIXED_ONE + 77 * k);
    const uint32_t words[] = {0x7C00, 0x001F, 0x12348000, 0x0BAD8000, 0x40008000, 0x03E0};
    const uint32_t corners[][3] = {{0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                   {2, 3, 7}, {2, 7, 6}, {1, 3, 7}, {0, 2, 6}};
    for (int f = 0; f < 10; ++f)
        test::AddTriangle(*object, corners[f][0], corners[f][1], corners[f][2], words[f % 6],
                          {f * 1000, 0, 16384, f * 500, 8192 + f, 16384 - f});
    return object;
}

TextureImage SmallTexture() {
    TextureImage texture;
    texture.width = texture.height = 4;
    texture.texels.assign(16, 7);
    texture.palette = DefaultPalette();
    return texture;
}

ModelImportRequest Request() {
    ModelImportRequest request;
    request.importer = GV_IMPORTER;
    return request;
}

// Within one fixed-point step: positions go out as floats.
void ExpectSamePlace(const Vertex& got, const Vertex& want) {
    EXPECT_NEAR(got.x, want.x, 1);
    EXPECT_NEAR(got.y, want.y, 1);
    EXPECT_NEAR(got.z, want.z, 1);
}

void ExpectSamePositions(const ObjectRecord& back, const ObjectRecord& object) {
    ASSERT_EQ(back.vertexCount, object.vertexCount);
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        SCOPED_TRACE(i);
        ExpectSamePlace(back.vertices[i], object.vertices[i]);
    }
}

TEST(RoundTrip, GlbGivesBackPositionsFacesTexturePointsAndMaterialWords) {
    test::TempFolder folder;
    const auto object = SeamedBox();
    test::RecordingMessages messages;
    ASSERT_TRUE(WriteGlb(folder / "box.glb", *object, SmallTexture(), messages));
    auto back = test::EmptyObject();
    ASSERT_TRUE(ImportModelFile(folder / "box.glb", LoadMode::Open, *back, Request(), messages).loaded)
        << (messages.shown.empty() ? "" : messages.shown[0]);
    ExpectSamePositions(*back, *object);
    EXPECT_EQ(TrianglesOf(*back), TrianglesOf(*object));
}

// OBJ has no room for the vertex numbering: assimp numbers the corners as the
// faces first use them, so the same corners come back in another order.
TEST(RoundTrip, ObjGivesBackPositionsFacesAndTexturePoints) {
    test::TempFolder folder;
    const auto object = SeamedBox();
    test::RecordingMessages messages;
    ASSERT_TRUE(WriteObj(folder / "box.obj", *object, SmallTexture(), messages));
    auto back = test::EmptyObject();
    ASSERT_TRUE(ImportModelFile(folder / "box.obj", LoadMode::Open, *back, Request(), messages).loaded)
        << (messages.shown.empty() ? "" : messages.shown[0]);
    ASSERT_EQ(back->vertexCount, object->vertexCount);
    const std::vector<Triangle> faces = TrianglesOf(*back), expected = TrianglesOf(*object);
    ASSERT_EQ(faces.size(), expected.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        SCOPED_TRACE(f);
        for (int c = 0; c < 3; ++c)
            ExpectSamePlace(back->vertices[faces[f].vertex[c]], object->vertices[expected[f].vertex[c]]);
        EXPECT_EQ(std::vector<int32_t>(faces[f].st, faces[f].st + 6),
                  std::vector<int32_t>(expected[f].st, expected[f].st + 6)) << f;
    }
}

}  // namespace
}  // namespace gv
