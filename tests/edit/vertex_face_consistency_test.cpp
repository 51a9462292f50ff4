// Random sequences of the vertex, face and clipboard operations over small
// random objects; after every step the object must still hang together.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "edit/clipboard_text.h"
#include "edit/face_compaction.h"
#include "edit/face_normals.h"
#include "edit/face_operations.h"
#include "edit/face_optimize.h"
#include "edit/face_stream_listing.h"
#include "edit/vertex_delete.h"
#include "edit/vertex_duplicate.h"
#include "edit/vertex_home.h"
#include "edit/vertex_remove.h"
#include "edit/vertex_single.h"
#include "edit/vertex_weld.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;
using Random = std::mt19937;

// Both ends are included, and low must not exceed high. The standard fixes the numbers of mt19937
// but not how a distribution uses them, so one seed can give other objects with another standard
// library.
int Pick(Random& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Coin(Random& random) { return Pick(random, 0, 1) == 1; }

// Positions on a coarse grid so that welds find partners; a few normals.
std::unique_ptr<ObjectRecord> RandomObject(Random& random) {
    auto object = test::EmptyObject();
    // At least one vertex, because the face corners below are drawn from 0 to vertices - 1. Twelve
    // vertices on 24 grid places make coinciding points common.
    const int vertices = Pick(random, 1, 12);
    const Vec3Fix normals[] = {{0, 0, FIXED_ONE}, {0, FIXED_ONE, 0}, {0, 0, -FIXED_ONE}, {}};
    for (int i = 0; i < vertices; ++i) {
        const Vec3Fix n = normals[Pick(random, 0, 3)];
        AppendVertex(*object, Vertex{Pick(random, 0, 3) * 2 * FIXED_ONE, Pick(random, 0, 2) * 3 * FIXED_ONE,
                                     Pick(random, 0, 1) * FIXED_ONE, n.x, n.y, n.z});
    }
    const int faces = Pick(random, 0, 14);
    auto vertex = [&] { return uint32_t(Pick(random, 0, vertices - 1)); };
    for (int f = 0; f < faces; ++f) {
        std::array<int32_t, 6> st;
        for (int32_t& value : st) value = Pick(random, 0, 4) * 1000;
        // About two faces in three are triangles. Corners are drawn independently, so degenerate
        // faces occur, which the delete and weld steps need. The order in which a call evaluates
        // its arguments is unspecified, so the corners of a seed may differ between compilers.
        switch (Pick(random, 0, 5)) {
            case 0: test::AddSprite(*object, vertex(), 0, FIXED_ONE, {st[0], st[1], st[2], st[3]}); break;
            case 1: test::AddLine(*object, vertex(), vertex(), 0, {st[0], st[1], st[2], st[3]}); break;
            default: test::AddTriangle(*object, vertex(), vertex(), vertex(), 0, st);
        }
    }
    // About a third of the vertices get an entry, and none gets two, which is a rule
    // ExpectConsistent holds the object to.
    for (int i = 0; i < vertices; ++i)
        if (Pick(random, 0, 2) == 0) object->relativeVertices[object->relativeVertexCount++].vertex = i;
    RecordingMessages messages;
    countFaces(*object, messages);
    return object;
}

// Deals new flags before each step, since a step such as a delete may leave nothing selected for
// the next one.
void Shuffle(ObjectRecord& object, Random& random) {
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        object.vertexSelected[i] = Pick(random, 0, 2) != 0;
        object.vertexHidden[i] = Pick(random, 0, 5) == 0;
    }
    // Covers 64 slots however many faces exist, so slots past the last face hold flags too. A
    // command that adds a face must therefore set the flag of its slot instead of relying on a
    // zero.
    for (int f = 0; f < MAX_FACES && f < 64; ++f) {
        object.faceSelected[f] = Coin(random);
        object.faceHidden[f] = Pick(random, 0, 3) == 0;
    }
    RecordingMessages messages;
    // The stats depend on the flags just changed. They have to be right before the step, as
    // ExpectConsistent compares them with a fresh count after it.
    countFaces(object, messages);
}

// Each face gets a material of its own, and each relative vertex the position
// of its vertex as coefficients, so that both can be followed.
void Tag(ObjectRecord& object, Random& random) {
    std::set<uint32_t> used;
    ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        uint32_t material;
        // Draws again until the number is new, so that a material identifies one face for the
        // length of a step.
        do material = uint32_t(random());
        while (!used.insert(material).second);
        face.material() = material;
    });
    for (int r = 0; r < object.relativeVertexCount; ++r) {
        RelativeVertex& entry = object.relativeVertices[r];
        const Vertex& v = object.vertices[entry.vertex];
        // The coefficients are a copy of the position. After the step the entry must still match
        // the vertex it names, which fails if the entry was left on an old index.
        entry.r1 = v.x, entry.r2 = v.y, entry.r3 = v.z;
    }
}

using Flags = std::map<uint32_t, std::pair<uint8_t, uint8_t>>;

// Maps each material to the selected and hidden flags of its face, so flags can be compared
// although the step moved faces to other indices.
Flags FlagsByMaterial(const ObjectRecord& object) {
    Flags flags;
    std::map<uint32_t, int> seen;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace& place) {
        ++seen[face.material()];
        flags[face.material()] = {object.faceSelected[place.index], object.faceHidden[place.index]};
    });
    // Faces copied by a step share a material and cannot be told apart, so that material is
    // dropped and none of its faces is checked.
    for (const auto& [material, count] : seen)
        if (count > 1) flags.erase(material);
    return flags;
}

// A named operation with the two exceptions ExpectConsistent has to make for it: the faces left
// over lose their selection, or a vertex moves while its coefficients stay.
struct Step {
    const char* name;
    std::function<void(ObjectRecord&, Random&, Messages&)> run;
    bool clearsFaceSelection = false;
    bool movesBoundVertices = false;
};

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"RemoveVertex",
         [](ObjectRecord& o, Random& r, Messages& m) {
             const int count = int(o.vertexCount);
             // The guard keeps the ranges valid. The last index is the vertex that takes over; -1
             // is the value the plain delete loop further down passes, and the draw may also hit
             // the removed vertex itself.
             if (count > 0) RemoveVertex(o, Pick(r, 0, count - 1), Pick(r, -1, count - 1), m);
         }},
        {"DeleteVertices", [](ObjectRecord& o, Random&, Messages& m) { DeleteVertices(o, m); }},
        {"DeleteUnusedVertices", [](ObjectRecord& o, Random&, Messages& m) { DeleteUnusedVertices(o, m); }},
        {"WeldByDistance",
         [](ObjectRecord& o, Random& r, Messages& m) {
             // Distances run from coinciding points only up to several grid steps. Angles of 180
             // and above lift the limit on normals, so the range goes past 180 on purpose.
             WeldByDistance(o, float(Pick(r, 0, 4) * FIXED_ONE), float(Pick(r, 0, 200)), false, Coin(r), m);
         }},
        {"WeldByDistance centred",
         [](ObjectRecord& o, Random& r, Messages& m) {
             // The surviving vertex moves to the midpoint and keeps its coefficients, so this step
             // sets movesBoundVertices.
             WeldByDistance(o, float(Pick(r, 0, 4) * FIXED_ONE), 180, true, Coin(r), m);
         },
         false, true},
        {"DuplicateVertices", [](ObjectRecord& o, Random&, Messages& m) { DuplicateVertices(o, m); }},
        {"MoveVerticesHome", [](ObjectRecord& o, Random&, Messages& m) { MoveVerticesHome(o, m); }},
        {"AppendVertex", [](ObjectRecord& o, Random& r, Messages& m) { AppendVertex(o, Pick(r, 0, 9), 0, 0, m); }},
        {"Paste", [](ObjectRecord& o, Random&, Messages& m) { PasteText(o, CopyText(o), m); }},
        {"RecalculateNormals", [](ObjectRecord& o, Random&, Messages& m) { RecalculateNormals(o, m); }},
        {"OptimizeObject", [](ObjectRecord& o, Random&, Messages& m) { OptimizeObject(o, m); }},
        {"FlipFaces", [](ObjectRecord& o, Random&, Messages& m) { FlipFaces(o, m); }},
        {"DoubleFaces", [](ObjectRecord& o, Random&, Messages& m) { DoubleFaces(o, m); }},
        {"DeleteFaces", [](ObjectRecord& o, Random&, Messages& m) { DeleteFaces(o, m); }, true},
        {"DeleteInvalidFaces", [](ObjectRecord& o, Random&, Messages& m) { DeleteInvalidFaces(o, m); }},
    };
    return steps;
}

// Checks one object after one step: indices in range, flags still with their faces, relative
// vertices still on their points, stats up to date. The object is not const because the recount
// writes its stats.
void ExpectConsistent(ObjectRecord& object, const Flags& before, const Step& step) {
    const WalkResult walk = ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        // This ASSERT leaves only the lambda, so the walk goes on to the next face; the caller
        // finds the failure through HasFatalFailure.
        for (int k = 0; k < face.vertexCount(); ++k) ASSERT_LT(face.vertex(k), object.vertexCount) << step.name;
    });
    ASSERT_TRUE(walk.ok) << step.name;

    for (const auto& [material, flags] : FlagsByMaterial(object)) {
        const auto old = before.find(material);
        if (old == before.end()) continue;
        EXPECT_EQ(flags.first, step.clearsFaceSelection ? 0 : old->second.first) << step.name;
        EXPECT_EQ(flags.second, old->second.second) << step.name;
    }

    std::set<int32_t> bound;
    for (int r = 0; r < object.relativeVertexCount; ++r) {
        const RelativeVertex& entry = object.relativeVertices[r];
        ASSERT_GE(entry.vertex, 0) << step.name;
        ASSERT_LT(uint32_t(entry.vertex), object.vertexCount) << step.name;
        // No two entries may name one vertex. A weld that joins two bound vertices has to drop one
        // of the entries.
        EXPECT_TRUE(bound.insert(entry.vertex).second) << step.name;
        const Vertex& v = object.vertices[entry.vertex];
        if (!step.movesBoundVertices) {
            EXPECT_EQ((Vec3Fix{entry.r1, entry.r2, entry.r3}), (Vec3Fix{v.x, v.y, v.z})) << step.name;
        }
    }

    // Copied first because countFaces overwrites the stats; the comparison then shows whether the
    // step had kept them current.
    const ObjectStats kept = object.stats;
    RecordingMessages messages;
    countFaces(object, messages);
    EXPECT_EQ(kept, object.stats) << step.name;
}

TEST(MeshEditConsistency, RandomSequencesKeepIndicesFlagsAndBindings) {
    Random random(20240611);
    for (int round = 0; round < 150; ++round) {
        auto object = RandomObject(random);
        for (int s = 0; s < 25; ++s) {
            // The object carries over from step to step, so a step also meets whatever the ones
            // before it left behind.
            const Step& step = Steps()[size_t(Pick(random, 0, int(Steps().size()) - 1))];
            Shuffle(*object, random);
            // Repeated for each step: copies made by the last one share materials, and moved
            // vertices no longer match their coefficients. The snapshot of flags must come after
            // both calls, just before the step.
            Tag(*object, random);
            const Flags before = FlagsByMaterial(*object);
            RecordingMessages messages;
            step.run(*object, random, messages);
            // Ordinary messages are allowed, such as a count of deleted faces; a fatal one means
            // that a step met a stream it could not read.
            EXPECT_TRUE(messages.fatal.empty()) << step.name;
            ExpectConsistent(*object, before, step);
            // An ASSERT inside ExpectConsistent returns from that function only. Without this line
            // the next steps would run on an object whose indices may be out of range.
            if (HasFatalFailure()) return;
        }
    }
}

// The one-pass forms agree with the per-vertex loops they replace.
void ExpectSameDocument(const ObjectRecord& a, const ObjectRecord& b) {
    // The counts must agree before the loops index both objects by the count of a.
    ASSERT_EQ(a.vertexCount, b.vertexCount);
    for (uint32_t i = 0; i < a.vertexCount; ++i) {
        EXPECT_EQ(a.vertices[i], b.vertices[i]) << i;
        EXPECT_EQ(a.vertexSelected[i], b.vertexSelected[i]) << i;
        EXPECT_EQ(a.vertexHidden[i], b.vertexHidden[i]) << i;
    }
    EXPECT_EQ(test::FaceVertices(a), test::FaceVertices(b));
    EXPECT_EQ(test::FaceSts(a), test::FaceSts(b));
    EXPECT_EQ(test::Materials(a), test::Materials(b));
    // Only the flags of existing faces are compared, since slots past the last face belong to no
    // face.
    for (int f = 0; f < a.stats.faceCount; ++f) {
        EXPECT_EQ(a.faceSelected[f], b.faceSelected[f]) << f;
        EXPECT_EQ(a.faceHidden[f], b.faceHidden[f]) << f;
    }
    ASSERT_EQ(a.relativeVertexCount, b.relativeVertexCount);
    for (int r = 0; r < a.relativeVertexCount; ++r) EXPECT_EQ(a.relativeVertices[r], b.relativeVertices[r]);
}

// Moves one vertex to index 0 and slides those before it up by one, then renumbers faces and
// relative vertices to match. With index 2 of four, the order 0, 1, 2, 3 becomes 2, 0, 1, 3.
void MoveVertexToFront(ObjectRecord& object, uint32_t index) {
    const Vertex vertex = object.vertices[index];
    const uint8_t hidden = object.vertexHidden[index], selected = object.vertexSelected[index];
    // Runs downwards so that each slot is read before it is overwritten; the vertex at index
    // itself was saved above.
    for (uint32_t i = index; i > 0; --i) {
        object.vertices[i] = object.vertices[i - 1];
        object.vertexHidden[i] = object.vertexHidden[i - 1];
        object.vertexSelected[i] = object.vertexSelected[i - 1];
    }
    object.vertices[0] = vertex, object.vertexHidden[0] = hidden, object.vertexSelected[0] = selected;
    // Maps old numbers to new: index goes to 0, lower numbers rise by one, higher ones stay. For
    // index 2 that is 0 to 1, 1 to 2, 2 to 0 and 3 to 3.
    auto renumber = [&](uint32_t v) { return v == index ? 0 : v < index ? v + 1 : v; };
    ForEachFace(object.faces, [&](FaceView face, const FacePlace&) {
        for (int k = 0; k < face.vertexCount(); ++k) face.vertex(k) = renumber(face.vertex(k));
    });
    for (int r = 0; r < object.relativeVertexCount; ++r)
        object.relativeVertices[r].vertex = int32_t(renumber(uint32_t(object.relativeVertices[r].vertex)));
}

// True when some line or triangle uses both vertices. It reads the stream as it stands, so edges
// already redirected by earlier welds count as well.
bool JoinedByFace(const ObjectRecord& object, uint32_t i, uint32_t j) {
    bool joined = false;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        if (face.type() == FACE_SPRITE) return;
        bool hasI = false, hasJ = false;
        for (int k = 0; k < face.vertexCount(); ++k) {
            hasI = hasI || face.vertex(k) == i;
            hasJ = hasJ || face.vertex(k) == j;
        }
        joined = joined || (hasI && hasJ);
    });
    return joined;
}

// The distance weld as a loop of RemoveVertex calls over live indices.
void WeldOneByOne(ObjectRecord& object, double minDistance, double maxAngle, bool centre, bool edgesOnly,
                  Messages& messages) {
    // The cosine falls as the angle grows up to 180, so a dot product below c means an angle above
    // the limit.
    const double c = std::cos(std::min(std::fabs(maxAngle), 180.0) * 3.14159265358979323846 / 180);
    const uint32_t before = object.vertexCount;
    for (uint32_t i = 0; i + 1 < object.vertexCount; ++i)
        for (uint32_t j = i + 1; j < object.vertexCount;) {
            Vertex& a = object.vertices[i];
            const Vertex& b = object.vertices[j];
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
            // Normals are 16.16 fixed point, so a product carries a factor of 65536 squared, which
            // the division removes: equal unit normals give 1. A zero normal gives 0, which passes
            // a limit of 120 degrees but not one of 60.
            const double dot = (double(a.nx) * b.nx + double(a.ny) * b.ny + double(a.nz) * b.nz) / 4294967296.0;
            if (dx * dx + dy * dy + dz * dz > minDistance * minDistance || (maxAngle < 180 && dot < c) ||
                !object.vertexSelected[i] || !object.vertexSelected[j] ||
                (edgesOnly && !JoinedByFace(object, i, j))) {
                // Moves on only when nothing was welded. After RemoveVertex the following vertex
                // has slid into slot j and must be looked at in turn.
                ++j;
                continue;
            }
            object.vertexSelected[j] = 0;
            // Done before the removal, while b still refers to the vertex being welded. The shift
            // rounds down: from 0 to 3 the midpoint is 1, from 0 to -3 it is -2. Later candidates
            // are measured from the moved point.
            if (centre) a = Vertex{a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1), a.z + ((b.z - a.z) >> 1),
                                   a.nx, a.ny, a.nz};
            RemoveVertex(object, int(j), int(i), messages);
        }
    // Drops collapsed faces without a word. A triangle whose first and last corners match, such as
    // {3, 4, 3}, passes this test and falls to DeleteInvalidFaces, which counts it in its message.
    // The texts are compared too, so the split between the two passes matters.
    CompactFaces(object, [](ConstFaceView face, const FacePlace&) {
        if (face.type() == FACE_TRIANGLE) return face.vertex(0) != face.vertex(1) && face.vertex(1) != face.vertex(2);
        return face.type() != FACE_LINE || face.vertex(0) != face.vertex(1);
    });
    if (before > object.vertexCount)
        messages.ShowMessage(std::to_string(before - object.vertexCount) + " vertices deleted.");
    DeleteInvalidFaces(object, messages);
}

TEST(MeshEditConsistency, BatchFormsMatchTheVertexByVertexLoops) {
    Random random(77);
    for (int round = 0; round < 100; ++round) {
        auto object = RandomObject(random);
        Shuffle(*object, random);
        Tag(*object, random);
        RecordingMessages messages;

        // Both forms work on their own copy of the same object, and each operation starts again
        // from the unedited one.
        auto batch = std::make_unique<ObjectRecord>(*object);
        auto loop = std::make_unique<ObjectRecord>(*object);
        DeleteVertices(*batch, messages);
        // Runs from the end because a removal renumbers the vertices above it; those still to be
        // visited keep their indices.
        for (int i = int(loop->vertexCount) - 1; i >= 0; --i)
            if (loop->vertexSelected[i]) {
                loop->vertexSelected[i] = 0;
                RemoveVertex(*loop, i, -1, messages);
            }
        ExpectSameDocument(*batch, *loop);

        batch = std::make_unique<ObjectRecord>(*object);
        loop = std::make_unique<ObjectRecord>(*object);
        MoveVerticesHome(*batch, messages);
        // The index stays put after a move, as the vertex before it has slid into its slot.
        // Clearing the flag is what ends the loop. With 1 and 3 selected of four, the result is 1,
        // 3, 0, 2: selected vertices keep their order.
        for (int i = int(loop->vertexCount) - 1; i >= 0;) {
            if (!loop->vertexSelected[i]) {
                --i;
                continue;
            }
            loop->vertexSelected[i] = 0;
            MoveVertexToFront(*loop, uint32_t(i));
        }
        ExpectSameDocument(*batch, *loop);
        // One recorder served both deletes and both moves, so none of them may have shown
        // anything.
        EXPECT_TRUE(messages.Silent());

        // Whole multiples of FIXED_ONE and whole degrees survive the cast to float exactly, so the
        // batch weld and the loop work with the same limits.
        const double distance = Pick(random, 0, 4) * FIXED_ONE;
        const double angle = Pick(random, 0, 200);
        const bool centre = Coin(random), edgesOnly = Coin(random);
        batch = std::make_unique<ObjectRecord>(*object);
        loop = std::make_unique<ObjectRecord>(*object);
        // Recorded apart so that the texts, and with them the numbers of vertices and faces
        // deleted, can be compared as well as the objects.
        RecordingMessages batchMessages, loopMessages;
        WeldByDistance(*batch, float(distance), float(angle), centre, edgesOnly, batchMessages);
        WeldOneByOne(*loop, distance, angle, centre, edgesOnly, loopMessages);
        ExpectSameDocument(*batch, *loop);
        EXPECT_EQ(batchMessages.shown, loopMessages.shown);
    }
}

}  // namespace
}  // namespace gv
