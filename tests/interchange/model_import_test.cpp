/*
 * Runs whole imports through ImportModelFile and the separate importer program, from a model file
 * on disk to the finished object. A test writes its model into a temporary folder, imports it with
 * the request from Request(), and compares positions, faces, messages and the image path. The
 * formats are covered first, then merging, simplification of a model that is too large, and the
 * ways the importer can fail. Failed imports must show a message and leave the object as it was.
 */
#include "interchange/model_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "formats/file_io.h"
#include "interchange/model_files.h"
#include "interchange/object_triangles.h"
#include "model/face_stream.h"
#include "support/object_fixtures.h"
#include "support/pipe_files.h"
#include "support/png_image.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

using test::RecordingMessages;
using test::TempFolder;

using test::Triangle;
using test::TrianglesOf;

// Copies just the x, y and z of the vertices in use, so that comparisons leave out their normals.
std::vector<std::array<Fixed16, 3>> PositionsOf(const ObjectRecord& object) {
    std::vector<std::array<Fixed16, 3>> out;
    for (uint32_t i = 0; i < object.vertexCount; ++i)
        out.push_back({object.vertices[i].x, object.vertices[i].y, object.vertices[i].z});
    return out;
}

// Builds a request with the importer program built for the tests; tests that need limits or an
// answer to questions add them to it.
ModelImportRequest Request() {
    ModelImportRequest request;
    request.importer = GV_IMPORTER;
    return request;
}

constexpr Fixed16 ONE = FIXED_ONE;
// A texture coordinate of 1 in the face stream.
constexpr int32_t ST = 16384;

TEST(ModelImport, GltfKeepsNodesOrderTexturePointsAndKeptWords) {
    TempFolder folder;
    test::WriteGltf(folder / "car.gltf");
    // The file has to exist for its path to be handed on, but its content does not matter, since
    // the import passes on the path and not the pixels.
    test::WriteText(folder / "skin.png", "not read here");
    auto object = test::EmptyObject();
    RecordingMessages messages;
    const ModelImportResult result = ImportModelFile(folder / "car.gltf", LoadMode::Open, *object, Request(), messages);
    ASSERT_TRUE(result.loaded) << (messages.shown.empty() ? "" : messages.shown[0]);
    EXPECT_TRUE(messages.Silent());
    // Both nodes bring all four shared vertices, the child's moved by 5 along z. The eighth is
    // used by no face and is still kept.
    const std::vector<std::array<Fixed16, 3>> positions{{0, 0, 0},           {ONE, 0, 0},       {ONE, ONE, 0},
                                                        {0, ONE, 0},         {0, 0, 5 * ONE},   {ONE, 0, 5 * ONE},
                                                        {ONE, ONE, 5 * ONE}, {0, ONE, 5 * ONE}};
    EXPECT_EQ(PositionsOf(*object), positions);
    // glTF's texture rows run the same way as the object's, so the coordinates arrive unflipped:
    // vertex 2 at (1, 1) becomes (ST, ST). The red material becomes 0x7C00, and the last face
    // carries the kept word instead of a computed one.
    const std::vector<Triangle> faces{{0x7C00, {0, 1, 2}, {0, 0, ST, 0, ST, ST}},
                                      {0x7C00, {0, 2, 3}, {0, 0, ST, ST, 0, ST}},
                                      {0x12348000, {4, 5, 6}, {0, 0, ST, 0, ST, ST}}};
    EXPECT_EQ(TrianglesOf(*object), faces);
    EXPECT_EQ(object->textureName, "car.pcx");
    EXPECT_EQ(object->vertices[0].nz, ONE);  // normals from the faces
    EXPECT_EQ(result.imagePath, folder / "skin.png");
    EXPECT_FALSE(result.imageEmbedded);
    EXPECT_FALSE(std::filesystem::exists(result.imagePath + "x"));
}

TEST(ModelImport, GlbHandsOnItsEmbeddedImageWhileTheResultLives) {
    TempFolder folder;
    test::Image image{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    ASSERT_TRUE(test::WritePng(folder / "skin.png", image));
    const std::vector<uint8_t> png = ReadWholeFile(folder / "skin.png", 1 << 20).bytes;
    test::WriteGlb(folder / "car.glb", png);
    auto object = test::EmptyObject();
    RecordingMessages messages;
    // Declared outside the block below so that the path can still be tested after the result has
    // been destroyed.
    std::string imagePath;
    {
        const ModelImportResult result = ImportModelFile(folder / "car.glb", LoadMode::Open, *object, Request(), messages);
        ASSERT_TRUE(result.loaded) << (messages.shown.empty() ? "" : messages.shown[0]);
        EXPECT_EQ(TrianglesOf(*object).size(), 3u);
        imagePath = result.imagePath;
        EXPECT_TRUE(result.imageEmbedded);
        EXPECT_EQ(ReadWholeFile(imagePath, 1 << 20).bytes, png);
    }
    EXPECT_FALSE(std::filesystem::exists(imagePath));  // the temporary goes with the result
}

TEST(ModelImport, ObjWithMtlFlipsRowsColoursFacesAndCountsPointsAndLines) {
    TempFolder folder;
    test::WriteObj(folder / "box.obj", "box.mtl");
    auto object = test::EmptyObject();
    RecordingMessages messages;
    const ModelImportResult result = ImportModelFile(folder / "box.obj", LoadMode::Open, *object, Request(), messages);
    ASSERT_TRUE(result.loaded) << (messages.shown.empty() ? "" : messages.shown[0]);
    // The textured triangle uses corners the quad already has, so no more than four vertices may
    // come out.
    const std::vector<std::array<Fixed16, 3>> positions{{0, 0, 0}, {2 * ONE, 0, 0}, {2 * ONE, 2 * ONE, 0}, {0, 2 * ONE, 0}};
    EXPECT_EQ(PositionsOf(*object), positions);
    // OBJ's rows run up and the object's run down, so the coordinate (0, 0) becomes (0, ST). The
    // quad splits into 0, 1, 2 and 0, 2, 3. Full green is 0x03E0; the white textured material is
    // 0x7FFF plus the texture bit 0x8000.
    const std::vector<Triangle> faces{{0x03E0, {0, 1, 2}, {0, ST, ST, ST, ST, 0}},
                                      {0x03E0, {0, 2, 3}, {0, ST, ST, 0, 0, 0}},
                                      {0xFFFF, {0, 2, 3}, {0, ST, ST, 0, 0, 0}}};
    EXPECT_EQ(TrianglesOf(*object), faces);
    // The import succeeds and still shows one message, about what was left out.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "box.obj: 1 points and 1 lines were not imported (only triangles are).");
    EXPECT_EQ(result.imagePath, "");  // skin.png is not there
}

TEST(ModelImport, ColladaTurnsItsZUpSceneAndTakesItsColour) {
    TempFolder folder;
    test::WriteDae(folder / "tri.dae");
    auto object = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(ImportModelFile(folder / "tri.dae", LoadMode::Open, *object, Request(), messages).loaded)
        << (messages.shown.empty() ? "" : messages.shown[0]);
    // The scene's up axis Z becomes Y, so the third corner (0, 0, 1) arrives as (0, 1, 0).
    const std::vector<std::array<Fixed16, 3>> positions{{0, 0, 0}, {ONE, 0, 0}, {0, ONE, 0}};
    EXPECT_EQ(PositionsOf(*object), positions);
    ASSERT_EQ(TrianglesOf(*object).size(), 1u);
    EXPECT_EQ(TrianglesOf(*object)[0].material, 0x001Fu);
}

// assimp 5.2's binary FBX exporter writes files its own reader refuses
// ("block offset is out of range"), so the FBX here is its ASCII form.
TEST(ModelImport, FbxFromAssimpsExporterKeepsPositionsAndFaces) {
    TempFolder folder;
    test::WriteDae(folder / "tri.dae");
    // The arguments are the input, the output and the format, split by the shell at the spaces. A
    // return of 0 means that the exporter wrote the file; without it the import below would have
    // nothing to read.
    const std::string command = std::string(GV_MODEL_EXPORTER) + " " + (folder / "tri.dae") + " " + (folder / "tri.fbx") + " fbxa";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto object = test::EmptyObject();
    RecordingMessages messages;
    ASSERT_TRUE(ImportModelFile(folder / "tri.fbx", LoadMode::Open, *object, Request(), messages).loaded)
        << (messages.shown.empty() ? "" : messages.shown[0]);
    ASSERT_EQ(object->vertexCount, 3u);
    ASSERT_EQ(TrianglesOf(*object).size(), 1u);
    // Whatever axes the FBX took, the three corners keep their distances.
    const auto p = PositionsOf(*object);
    // Both edges from the first corner lie along an axis and are 1 long. However the axes are
    // turned, one difference is then ONE and the others are 0, so the sum of the absolute
    // differences must be ONE.
    EXPECT_EQ(std::abs(p[1][0] - p[0][0]) + std::abs(p[1][1] - p[0][1]) + std::abs(p[1][2] - p[0][2]), ONE);
    EXPECT_EQ(std::abs(p[2][0] - p[0][0]) + std::abs(p[2][1] - p[0][1]) + std::abs(p[2][2] - p[0][2]), ONE);
}

TEST(ModelImport, MergeAppendsAfterTheObjectAndAFailureChangesNothing) {
    TempFolder folder;
    test::WriteDae(folder / "tri.dae");
    test::WriteText(folder / "broken.gltf", "{\"asset\":");
    auto object = test::EmptyObject();
    test::AddVertex(*object, 7, 7, 7);
    test::AddTriangle(*object, 0, 0, 0);
    RecordingMessages messages;
    ASSERT_TRUE(ImportModelFile(folder / "tri.dae", LoadMode::Merge, *object, Request(), messages).loaded);
    ASSERT_EQ(object->vertexCount, 4u);
    // The imported triangle's corners 0, 1, 2 are shifted by the one vertex already there, so its
    // last corner is 3.
    EXPECT_EQ(TrianglesOf(*object)[1].vertex[2], 3u);

    // The failing import uses LoadMode::Open, so this copy shows that the old content is not
    // cleared before the new file has been read.
    auto before = std::make_unique<ObjectRecord>(*object);
    EXPECT_FALSE(ImportModelFile(folder / "broken.gltf", LoadMode::Open, *object, Request(), messages).loaded);
    EXPECT_EQ(TrianglesOf(*object), TrianglesOf(*before));
    EXPECT_EQ(object->vertexCount, before->vertexCount);
    ASSERT_FALSE(messages.shown.empty());
    // rfind at position 0 tests for a prefix. The reason after the colon is left open, as its
    // wording is not fixed here.
    EXPECT_EQ(messages.shown.back().rfind("broken.gltf is not a model that can be read: ", 0), 0u) << messages.shown.back();
}

TEST(ModelImport, OverCapacityAsksAndSimplifiesOrChangesNothing) {
    TempFolder folder;
    // The vertices fit within 8000 and the faces do not, so one count over the limit is enough to
    // bring the question.
    test::WriteGridObj(folder / "grid.obj", 80);  // 6561 vertices, 12800 faces
    auto object = test::EmptyObject();
    RecordingMessages messages;
    ModelImportRequest request = Request();
    std::vector<std::string> questions;
    bool answer = false;
    // The lambda refers to `answer` and `questions`, so changing `answer` further down alters the
    // reply without a new request.
    request.ask = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    EXPECT_FALSE(ImportModelFile(folder / "grid.obj", LoadMode::Open, *object, request, messages).loaded);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "grid.obj has 6561 vertices and 12800 faces; the limit is 8000 of each.\nSimplify it to fit?");
    // Declining gives the same message as a plain append over the limit.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Too many faces (limit 8000)."});
    EXPECT_EQ(object->vertexCount, 0u);

    answer = true;
    ASSERT_TRUE(ImportModelFile(folder / "grid.obj", LoadMode::Open, *object, request, messages).loaded);
    EXPECT_LE(object->stats.faceCount, 8000);
    // The lower bound catches a simplification that throws away far more faces than the limit
    // demands.
    EXPECT_GT(object->stats.faceCount, 4000);
    EXPECT_LE(object->vertexCount, 8000u);
    EXPECT_EQ(messages.shown.back(), "Simplified to " + std::to_string(object->vertexCount) + " vertices and " +
                                         std::to_string(object->stats.faceCount) + " faces.");
    // The grid keeps its shape, and every corner the texture point of its place.
    double area = 0;
    for (const Triangle& t : TrianglesOf(*object)) {
        std::array<std::array<double, 3>, 3> p;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = object->vertices[t.vertex[k]];
            p[k] = {double(v.x) / ONE, double(v.y) / ONE, double(v.z) / ONE};
            // The texture point must follow from the position: x = 20 gives 20 / 80 * 16384 =
            // 4096. The row is flipped as for any OBJ, so z = 20 gives 0.75 * 16384 = 12288. One
            // unit is allowed for rounding.
            EXPECT_NEAR(t.st[2 * k], p[k][0] / 80 * ST, 1);
            EXPECT_NEAR(t.st[2 * k + 1], (1 - p[k][2] / 80) * ST, 1);
        }
        // The grid is flat in y, so half the absolute cross product in x and z is a triangle's
        // area. The areas must add up to 80 x 80 = 6400; a hole would lower the sum and an overlap
        // would raise it.
        const double ax = p[1][0] - p[0][0], az = p[1][2] - p[0][2], bx = p[2][0] - p[0][0], bz = p[2][2] - p[0][2];
        area += std::abs(ax * bz - az * bx) / 2;
    }
    EXPECT_NEAR(area, 80.0 * 80.0, 1);
}

TEST(ModelImport, AFailingImporterIsAMessageNamingTheFile) {
    TempFolder folder;
    test::WriteDae(folder / "tri.dae");
    // Both ways of stopping a hang, by wall clock and by CPU time, must show this same text.
    const char* TOO_SLOW = "The model importer took too long on tri.dae and was stopped; nothing was changed.";
    const struct {
        const char* fault;
        int cpuSeconds, wallClockMs;  // what stops a hang: the wall clock, or the CPU time
        const char* message;
    } cases[] = {
        {"crash", 60, 30'000, "The model importer crashed on tri.dae (signal 11); nothing was changed."},
        {"hang", 60, 1500, TOO_SLOW},
        {"hang", 1, 30'000, TOO_SLOW},
        {"memory", 60, 30'000, "The model importer ran out of memory on tri.dae; nothing was changed."},
        {"garbage", 60, 30'000, "The model importer gave no valid answer for tri.dae: unknown answer version."},
    };
    for (const auto& c : cases) {
        auto object = test::EmptyObject();
        // One vertex is already there, so that a failed merge that changed the object could be
        // noticed.
        test::AddVertex(*object, 1, 2, 3);
        RecordingMessages messages;
        ModelImportRequest request = Request();
        request.limits.cpuSeconds = c.cpuSeconds;
        request.limits.wallClock = std::chrono::milliseconds(c.wallClockMs);
        // 768 MiB, the bound that the "memory" fault is meant to reach.
        request.limits.addressSpaceBytes = uint64_t(768) << 20;
        // The importer process inherits the environment and reads the fault from it. The variable
        // is removed right after the run, or later imports would fail too; the check in between is
        // an EXPECT because a failed ASSERT would leave the test with the variable still set.
        setenv("GVEDIT_IMPORT_TEST_FAULT", c.fault, 1);
        EXPECT_FALSE(ImportModelFile(folder / "tri.dae", LoadMode::Merge, *object, request, messages).loaded);
        unsetenv("GVEDIT_IMPORT_TEST_FAULT");
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.fault;
        EXPECT_EQ(object->vertexCount, 1u);
    }
    RecordingMessages messages;
    ModelImportRequest request = Request();
    // Opening a pipe that nobody writes to can block without end, so a short wall clock keeps the
    // test from hanging if the refusal should fail.
    request.limits.wallClock = std::chrono::milliseconds(1500);
    test::MakePipe(folder / "pipe.glb");  // refused before the importer could wait on it
    EXPECT_FALSE(ImportModelFile(folder / "pipe.glb", LoadMode::Open, *test::EmptyObject(), request, messages).loaded);
    EXPECT_FALSE(ImportModelFile(folder / "none.glb", LoadMode::Open, *test::EmptyObject(), request, messages).loaded);
    // The messages come in the order of the two calls: the pipe first, then the missing file.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Not a regular file (a pipe, a socket or a device).", "Cannot open file."}));
    // Cleared so that the last check sees exactly the one message about starting the importer.
    messages.shown.clear();
    request.importer = folder / "no-such-importer";
    auto object = test::EmptyObject();
    EXPECT_FALSE(ImportModelFile(folder / "tri.dae", LoadMode::Open, *object, request, messages).loaded);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"The model importer gvedit-import could not be started for tri.dae."});
}

}  // namespace
}  // namespace gv
