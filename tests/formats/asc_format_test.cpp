/*
 * Checks the ASC text format in both directions: ReadAsc, passed to LoadObjectBytes as the reader,
 * and EncodeAsc, which writes an object's triangles as text. Reading joins the tri-meshes of a
 * file into one object, and both directions exchange axes, so the tests compare exact coordinates
 * and face words. Bad input has to make the load return false with one message. The sample
 * TWO_MESHES also feeds the shared helpers for cut files and capacity limits.
 */
#include <gtest/gtest.h>

#include "formats/asc_format.h"
#include "formats/object_builders.h"
#include "model/message_texts.h"

namespace gv {
namespace {

using test::AddRecord;
using test::AddTriangle;
using test::AddVertex;
using test::Bytes;
using test::EmptyObject;
using test::RecordingMessages;

constexpr Fixed16 ONE = FIXED_ONE;

// Between them the meshes vary letter case, spacing and line ends, and the camera, material and
// smoothing lines add nothing to the object's vertices or faces. The third vertex is labelled 7
// but becomes index 2, because its place in the list decides, not the printed number.
const char* const TWO_MESHES =
    "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n"
    "\r\n"
    "Named object: \"Camera01\"\r\n"
    "Camera (Target): X:0 Y:0 Z:0\r\n"
    "NAMED OBJECT: \"A\"\r\n"
    "Tri-mesh, Vertices: 3     Faces: 1\r\n"
    "Vertex list:\r\n"
    "Vertex 0:  X: 1.5     Y: 2     Z: 3\r\n"
    "Vertex 1:  X:0 Y:0 Z:0\r\n"
    "Vertex 7: X: -1.000000     Y: 0.000000     Z: 0.000000\r\n"
    "Face list:\r\n"
    "Material:\"Red\"\r\n"
    "Smoothing:  1\r\n"
    "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:0\r\n"
    "Named Object: \"B\"\n"
    "Tri-mesh,Vertices:3 Faces:2\n"
    "Vertex list:\n"
    "Vertex 0: X:0 Y:0 Z:0\n"
    "Vertex 1: X:0 Y:0 Z:0\n"
    "Vertex 2: X:0 Y:0 Z:0\n"
    "Face list:\n"
    "face 0: A:2 B:1 C:0\n"
    "Smoothing: 2\n"
    "Face 1: A:0 B:2 C:1\n";

TEST(AscFormat, ReadsEveryTriMeshOfTheFile) {
    auto object = EmptyObject();
    // Opening resets the flags to 0 but leaves the texture name, so both start with values that
    // show the difference.
    object->flags = 5;
    object->textureName = "kept.pcx";
    RecordingMessages messages;
    ASSERT_TRUE(LoadObjectBytes(Bytes(TWO_MESHES), LoadMode::Open, *object, ReadAsc, messages));
    EXPECT_TRUE(messages.Silent());
    ASSERT_EQ(object->vertexCount, 6u);
    EXPECT_EQ(object->flags, 0u);
    EXPECT_EQ(object->textureName, "kept.pcx");
    // (X, Y, Z) of the file is (X, Z, -Y) of the object; normals stay zero.
    EXPECT_EQ(object->vertices[0], (Vertex{3 * ONE / 2, 3 * ONE, -2 * ONE, 0, 0, 0}));
    EXPECT_EQ(object->vertices[2].x, -ONE);
    // A triangle takes eleven words: type 3, 0xFFFFFF, three corners and six zeros for the texture
    // points. The second mesh's indices are raised by the 3 vertices of the first, so its (2, 1,
    // 0) becomes (5, 4, 3).
    EXPECT_EQ(test::FaceWords(*object), (std::vector<uint32_t>{3, 0xFFFFFF, 0, 1, 2, 0, 0, 0, 0, 0, 0,  //
                                                              3, 0xFFFFFF, 5, 4, 3, 0, 0, 0, 0, 0, 0,  //
                                                              3, 0xFFFFFF, 3, 5, 4, 0, 0, 0, 0, 0, 0}));
}

// The line after the light's name is itself a name line. If the search for a mesh swallowed it,
// the mesh that follows would be lost.
TEST(AscFormat, ANamedObjectWithoutAMeshLineDoesNotHideTheNextOne) {
    // A light written with no line of its own, straight before a mesh.
    const char* const file =
        "Named object: \"Light01\"\r\n"
        "Named object: \"A\"\r\n"
        "Tri-mesh, Vertices: 1     Faces: 0\r\n"
        "Vertex list:\r\n"
        "Vertex 0:  X: 1     Y: 0     Z: 0\r\n"
        "Face list:\r\n";
    auto object = EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(LoadObjectBytes(Bytes(file), LoadMode::Open, *object, ReadAsc, messages));
    ASSERT_EQ(object->vertexCount, 1u);
    EXPECT_EQ(object->vertices[0].x, ONE);
}

TEST(AscFormat, WritesOneTriMeshOfTheTriangles) {
    auto object = EmptyObject();
    AddVertex(*object, 3 * ONE / 2, ONE, -2 * ONE);
    AddVertex(*object, 0, 0, 0);
    AddVertex(*object, 0, 0, ONE);
    // Only triangles are written, so the sprite is left out: the face count is 2, and numbering
    // starts at 0 with the first triangle.
    AddRecord(*object, {FACE_SPRITE, 0, 0, 0, 0, 0, 0, 0});
    AddTriangle(*object, 0, 1, 2);
    AddTriangle(*object, 2, 1, 0);
    // Writing reverses the axis change: the file's Y is -z and its Z is y, so the object's (1.5,
    // 1, -2) is written as X 1.5, Y 2, Z 1.
    EXPECT_EQ(EncodeAsc(*object),
              "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n"
              "\r\n"
              "Named Object: \"Object01\"\r\n"
              "Tri-mesh, Vertices: 3     Faces: 2\r\n"
              "Vertex list:\r\n"
              "Vertex 0:  X: 1.500000     Y: 2.000000     Z: 1.000000\r\n"
              "Vertex 1:  X: 0.000000     Y: 0.000000     Z: 0.000000\r\n"
              "Vertex 2:  X: 0.000000     Y: -1.000000     Z: 0.000000\r\n"
              "Face list:\r\n"
              "Face 0:  A: 0 B: 1 C: 2  AB:1 BC:1 CA:1\r\n"
              "Face 1:  A: 2 B: 1 C: 0  AB:1 BC:1 CA:1\r\n");

    // Reading the text back must return the starting position of vertex 0, which fails if the two
    // directions disagree on an axis or a sign.
    auto read = EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(LoadObjectBytes(Bytes(EncodeAsc(*object)), LoadMode::Open, *read, ReadAsc, messages));
    EXPECT_EQ(read->vertices[0], (Vertex{3 * ONE / 2, ONE, -2 * ONE, 0, 0, 0}));
    EXPECT_EQ(read->stats.triangleCount, 2);
}

TEST(AscFormat, RejectsCutAndBadFilesAndKeepsTheDocument) {
    // In order: no mesh at all, a coordinate that is not a number, a face corner naming vertex 1
    // in a mesh that has only vertex 0, and a vertex count one above the limit of 8000.
    const char* const cases[] = {
        "no mesh here\r\n",
        "Named object: \"A\"\r\nTri-mesh, Vertices: 1 Faces: 0\r\nVertex list:\r\nVertex 0: X: 1 Y: zero\r\n",
        "Named object: \"A\"\r\nTri-mesh, Vertices: 1 Faces: 1\r\nVertex list:\r\nVertex 0: X:0 Y:0 Z:0\r\n"
        "Face list:\r\nFace 0: A:0 B:0 C:1\r\n",
        "Named object: \"A\"\r\nTri-mesh, Vertices: 8001 Faces: 0\r\nVertex list:\r\n",
    };
    for (const char* bad : cases) {
        auto object = EmptyObject();
        RecordingMessages messages;
        EXPECT_FALSE(LoadObjectBytes(Bytes(bad), LoadMode::Open, *object, ReadAsc, messages)) << bad;
        // A failed load shows exactly one message, so an error must not be reported again on the
        // way out.
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    // A cut file never reads its last line twice; only cuts inside the
    // camera's lines, or after a whole mesh, still read.
    test::MergeEveryPrefix(test::ToVector(TWO_MESHES), ReadAsc);
}

// The figures 6 and 3 match the totals of TWO_MESHES: 3 + 3 vertices and 1 + 2 triangles.
TEST(AscFormat, MergeUpToTheCapacitiesReadsAndPastThemChangesNothing) {
    // Two meshes: one past the vertex capacity, the first still fits and the second does not.
    test::ExpectMergeUpToTheCapacities(test::ToVector(TWO_MESHES), ReadAsc, 6, 3);
}

}  // namespace
}  // namespace gv
