/*
 * Checks how AppendImportedMesh turns an imported mesh of floats into the object's own form: 16.16
 * fixed-point positions, welded vertices, and faces as a stream of 32-bit words. Most tests append
 * the small Wedge() mesh to an empty object and read single vertices or face words back. The last
 * one fills the object nearly to its limits first and expects a message and no change.
 */
#include "interchange/model_conversion.h"

#include <gtest/gtest.h>

#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;

// A triangle 4 long in x, 2 in y and 1 in z, with a repeated corner position.
ImportedMesh Wedge() {
    ImportedMesh mesh;
    mesh.vertices = {{0, 0, 0, 0, 0}, {4, 0, 0, 0.5f, 0}, {0, 2, 1, 0, 0.25f}, {4, 0, 0, 1, 1}};
    mesh.triangles = {{{0, 1, 2}, 0}, {{0, 3, 2}, 0}};
    mesh.materials = {{0.5f, 1, 0, false, std::nullopt}};
    return mesh;
}

// Positions are 16.16 fixed point, so 4 << 16 is 4.0. Turning Z up to Y up maps (x, y, z) to (x,
// z, -y), so (0, 2, 1) becomes (0, 1, -2). Fitting to 10 divides by the longest extent, 4, giving
// a factor of 2.5; a size of 0 means no fitting.
TEST(ModelConversion, ScaleUpAxisAndFitToSize) {
    const struct {
        const char* name;
        ImportOptions options;
        Vertex second, third;
    } cases[] = {
        {"as it is", {1, UpAxis::Y, 0}, {4 << 16, 0, 0}, {0, 2 << 16, 1 << 16}},
        {"scaled", {0.5, UpAxis::Y, 0}, {2 << 16, 0, 0}, {0, 1 << 16, 1 << 15}},
        {"Z up", {1, UpAxis::Z, 0}, {4 << 16, 0, 0}, {0, 1 << 16, -(2 << 16)}},
        {"fit to 10, scale ignored", {3, UpAxis::Y, 10}, {10 << 16, 0, 0}, {0, 5 << 16, int32_t(2.5 * 65536)}},
    };
    for (const auto& c : cases) {
        auto object = test::EmptyObject();
        RecordingMessages messages;
        ASSERT_TRUE(AppendImportedMesh(Wedge(), c.options, *object, messages)) << c.name;
        ASSERT_EQ(object->vertexCount, 3u) << c.name;  // the repeated position is welded
        const Vertex& second = object->vertices[1];
        const Vertex& third = object->vertices[2];
        EXPECT_EQ((std::array{second.x, second.y, second.z}), (std::array{c.second.x, c.second.y, c.second.z})) << c.name;
        EXPECT_EQ((std::array{third.x, third.y, third.z}), (std::array{c.third.x, c.third.y, c.third.z})) << c.name;
    }
}

TEST(ModelConversion, WeldedCornersKeepTheirOwnTexturePoints) {
    auto object = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(AppendImportedMesh(Wedge(), {}, *object, messages));
    // A triangle takes 11 words here: the material at 1, the corners' vertices at 2 to 4 and their
    // texture points in pairs from 5. A texture coordinate of 1 is stored as 16384, so the first
    // triangle's 0.5 reads 8192.
    const uint32_t* second = &object->faces[11];
    EXPECT_EQ(second[3], 1u);                                            // vertex 3 became vertex 1
    EXPECT_EQ((std::array{second[7], second[8]}), (std::array{16384u, 16384u}));  // with its own point
    EXPECT_EQ((std::array{object->faces[7], object->faces[8]}), (std::array{8192u, 0u}));
}

// A colour channel becomes 5 bits, red highest: 0.5 * 31 = 15.5 rounds to 16, which is 0x0200 in
// the green place. Texturing adds 0x8000. A kept word is taken over unchanged, whatever the colour
// says.
TEST(ModelConversion, MaterialWordFromColourTextureOrKeptWord) {
    const struct {
        ImportedMaterial material;
        uint32_t word;
    } cases[] = {
        {{1, 0, 0, false, std::nullopt}, 0x7C00},
        {{0, 0.5f, 1, false, std::nullopt}, 0x0200 | 0x001F},
        {{2, -1, 1, true, std::nullopt}, 0x8000 | 0x7C00 | 0x001F},  // out of range is clamped
        {{1, 1, 1, true, 0xFE000123u}, 0xFE000123u},
    };
    for (const auto& c : cases) {
        ImportedMesh mesh = Wedge();
        mesh.materials = {c.material};
        auto object = test::EmptyObject();
        RecordingMessages messages;
        ASSERT_TRUE(AppendImportedMesh(mesh, {}, *object, messages));
        EXPECT_EQ(object->faces[1], c.word) << std::hex << c.word;
    }
}

TEST(ModelConversion, RefusesWhatTheObjectCannotHoldAndChangesNothing) {
    auto object = test::EmptyObject();
    // Wedge() adds three vertices after welding, so 7999 + 3 exceeds 8000.
    for (int i = 0; i < 7999; ++i) test::AddVertex(*object, i, 0, 0);
    RecordingMessages messages;
    EXPECT_FALSE(AppendImportedMesh(Wedge(), {}, *object, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many vertices (limit 8000)."});
    EXPECT_EQ(object->vertexCount, 7999u);

    auto full = test::EmptyObject();
    for (int i = 0; i < 7999; ++i) test::AddTriangle(*full, 0, 0, 0);
    countFaces(*full, messages);
    EXPECT_FALSE(AppendImportedMesh(Wedge(), {}, *full, messages));
    EXPECT_EQ(messages.shown.back(), "Too many faces (limit 8000).");
    // The vertices alone would have fitted, so this shows that none were added before the faces
    // were refused.
    EXPECT_EQ(full->vertexCount, 0u);
}

}  // namespace
}  // namespace gv
