/*
 * Builds binary vehicle files in memory and passes them to two readers. ReadVhc fills a
 * VehicleRecord with atoms and links; ReadVhcObject, run through LoadObjectBytes, turns the atoms
 * into vertices and the polygons into triangles. The tests share one sample file and damage it by
 * cutting it or changing bytes. Where a read fails, the record or object has to be as it was
 * before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "formats/object_loading.h"
#include "support/recording_messages.h"
#include "vehicle/vhc_format.h"
#include "vehicle_fixtures.h"

namespace gv {
namespace {

using test::F;
using test::MakeVhc;
using test::RecordingMessages;

// Writes one polygon record: type byte, corner count byte, four zero bytes if untextured, then the
// corners. A corner is twice its atom's index. An untextured triangle takes 2 + 4 + 3 * 4 = 18
// bytes; a textured one has two texel values per corner and takes 2 + 3 * 12 = 38.
std::vector<uint8_t> Polygon(uint8_t type, std::vector<int32_t> corners, bool textured = false) {
    ByteWriter w;
    w.U8(type);
    w.U8(uint8_t(corners.size()));
    if (!textured) w.U32(0);
    for (size_t k = 0; k < corners.size(); ++k) {
        w.I32(corners[k]);
        if (textured) {
            w.I32(F(8 * k));
            w.I32(F(4));
        }
    }
    return w.bytes;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    // Records are joined without a gap or a count, since the polygon section simply runs to the
    // end of the file.
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Five atoms, three links, a skipped square and a textured triangle.
std::vector<uint8_t> SampleVhc() {
    // A link is written as two atoms, length, force, min and max; in the text format the force
    // comes before the length.
    return MakeVhc({{F(1), F(2), F(3), 0x1234, F(0.5)}, {0, 0, 0}, {F(4), 0, 0}, {F(4), F(4), 0}, {0, F(4), 0}},
                   {{0, 1, F(2), 65536, F(1), F(3)}, {1, 2, F(4), 131072, 0, 0}, {2, 3, F(4), 3, 0, 0}},
                   Concat({Polygon(0, {2, 4, 6, 8}), Polygon(4, {3, 4, 6, 8}), Polygon(8, {2, 4, 6}, true)}));
}

TEST(VhcReader, MapsAxesAndHalvesForcesExceptOne) {
    auto v = std::make_unique<VehicleRecord>();
    // These leftovers of an earlier vehicle must be gone after the read, as the tables they refer
    // to are replaced.
    v->atomFaceCount = 3;
    v->dirtTriangleCount = 2;
    v->atoms[0].dirtCount = 2;
    v->currentAtom = 4;
    ASSERT_TRUE(ReadVhc(SampleVhc(), *v));
    EXPECT_EQ(v->atomCount, 5);
    const AtomRecord& a = v->atoms[0];
    // The file's (x, y, z) becomes (x, -z, y), so (1, 2, 3) turns into (1, -3, 2).
    EXPECT_EQ(AtomPosition(a), (Vec3Fix{F(1), F(-3), F(2)}));
    EXPECT_EQ(a.flags, 0x1234u);
    EXPECT_EQ(a.radius, F(0.5));
    EXPECT_EQ(a.dirtCount, 0);
    ASSERT_EQ(v->linkCount, 3);
    // Force 65536 is kept, while 131072 is halved to the same 65536 and 3 is cut to 1. Two file
    // values can thus end as one, so the file's force can't be recovered from the record.
    EXPECT_EQ(v->links[0].force, 65536);
    EXPECT_EQ(v->links[1].force, 65536);
    EXPECT_EQ(v->links[2].force, 1);
    EXPECT_EQ(v->links[0].length, F(2));
    EXPECT_EQ(v->links[0].min, F(1));
    EXPECT_EQ(v->links[0].max, F(3));
    EXPECT_EQ(v->atomFaceCount, 0);
    EXPECT_EQ(v->dirtTriangleCount, 0);
    // A table with entries has its first one selected; the empty dirt table gets -1.
    EXPECT_EQ(v->currentAtom, 0);
    EXPECT_EQ(v->currentLink, 0);
    EXPECT_EQ(v->currentDirtTriangle, -1);
    EXPECT_EQ(v->dirtCorner, -1);
}

TEST(VhcObjectReader, PolygonsBecomeFansAndSkipBitDropsThem) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    RecordingMessages messages;
    ASSERT_TRUE(LoadObjectBytes(SampleVhc(), LoadMode::Open, *object, ReadVhcObject, messages));
    EXPECT_TRUE(messages.Silent());
    EXPECT_EQ(object->vertexCount, 5u);
    EXPECT_EQ(object->vertices[0], (Vertex{F(1), F(-3), F(2), 0, 0, 0}));
    // (2,4,6,8) gives (1,3,2) and (1,4,3); the skip-bit copy gives nothing;
    // the textured triangle takes its corners' texels >> 10.
    ASSERT_EQ(object->stats.triangleCount, 3);
    std::vector<std::vector<uint32_t>> faces;
    ForEachFace(object->faces, [&](ConstFaceView face, const FacePlace&) {
        faces.push_back({face.material(), face.vertex(0), face.vertex(1), face.vertex(2), uint32_t(face.s(1)),
                         uint32_t(face.t(1))});
    });
    EXPECT_EQ(faces[0], (std::vector<uint32_t>{0xFFFFFF, 1, 3, 2, 0, 0}));
    EXPECT_EQ(faces[1], (std::vector<uint32_t>{0xFFFFFF, 1, 4, 3, 0, 0}));
    // The last two corners of a triangle change places, so vertex(1) is the third corner, whose s
    // is 8 * 2 = 16. The shift gives 1048576 >> 10 = 1024 for s and 262144 >> 10 = 256 for t.
    EXPECT_EQ(faces[2], (std::vector<uint32_t>{0xFFFFFF, 1, 3, 2, uint32_t(F(16) >> 10), uint32_t(F(4) >> 10)}));
}

TEST(VhcObjectReader, RejectsUnknownPolygonTypeAndMissingAtomWithoutFatalError) {
    // Type 5 contains the skip bit 4 and is refused all the same. With five atoms the highest
    // valid corner is 8; 10 means atom 5, one past the end, and -2 lies before the first.
    for (const auto& polygon : {Polygon(5, {2, 4, 6}), Polygon(0, {2, 4, 10}), Polygon(0, {2, 4, -2})}) {
        auto object = std::make_unique<ObjectRecord>();
        resetObject(*object);
        // A mark to show that even LoadMode::Open, which replaces the object, leaves the old count
        // in place when the read fails.
        object->vertexCount = 1;
        RecordingMessages messages;
        auto bytes = MakeVhc({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}, polygon);
        EXPECT_FALSE(LoadObjectBytes(bytes, LoadMode::Open, *object, ReadVhcObject, messages));
        EXPECT_TRUE(messages.fatal.empty());
        EXPECT_EQ(object->vertexCount, 1u);
    }
}

TEST(VhcObjectReader, MergeFitsUpToTheVertexCapacity) {
    for (const uint32_t room : {5u, 4u}) {
        auto object = std::make_unique<ObjectRecord>();
        resetObject(*object);
        // The sample brings five vertices, so room for 5 fills the table exactly and room for 4
        // must refuse the whole file, not add the four that fit.
        object->vertexCount = MAX_VERTICES - room;
        RecordingMessages messages;
        const bool fits = room == 5;
        EXPECT_EQ(LoadObjectBytes(SampleVhc(), LoadMode::Merge, *object, ReadVhcObject, messages), fits) << room;
        EXPECT_EQ(object->vertexCount, fits ? uint32_t(MAX_VERTICES) : MAX_VERTICES - room);
    }
}

TEST(VhcReader, RejectsBadCountsOffsetsAndLinks) {
    auto badLink = MakeVhc({{0, 0, 0}}, {{0, 1, 0, 0, 0, 0}}, {});
    auto badFirstAtom = MakeVhc({{0, 0, 0}}, {{1, 0, 0, 0, 0, 0}}, {});
    auto negative = MakeVhc({{0, 0, 0}}, {}, {});
    // Four bytes of 0xFF make a 32-bit -1 in either byte order. The positions 20 and 28 follow the
    // header MakeVhc writes and have to change with it.
    negative[28] = 0xFF, negative[29] = 0xFF, negative[30] = 0xFF, negative[31] = 0xFF;
    auto offsetPast = MakeVhc({{0, 0, 0}}, {}, {});
    offsetPast[20] = 0xF0;
    std::vector<test::VhcAtom> many(MAX_ATOMS + 1, test::VhcAtom{0, 0, 0});
    auto tooMany = MakeVhc(many, {}, {});
    for (const auto& bytes : {badLink, badFirstAtom, negative, offsetPast, tooMany}) {
        auto v = test::MakeVehicle({{1, 2, 3}});
        const VehicleRecord before = *v;
        EXPECT_FALSE(ReadVhc(bytes, *v));
        EXPECT_TRUE(test::SameTables(before, *v));
    }
}

TEST(VhcReader, EveryTruncationFailsCleanlyOrReadsAPrefix) {
    const auto bytes = SampleVhc();
    auto original = test::MakeVehicle({{7, 7, 7}});
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::span<const uint8_t> cut(bytes.data(), length);
        auto v = std::make_unique<VehicleRecord>(*original);
        // Success is not checked, since a cut may leave a readable file; only a refused cut has to
        // keep the original tables.
        if (!ReadVhc(cut, *v)) {
            EXPECT_TRUE(test::SameTables(*original, *v)) << length;
        }
        auto object = std::make_unique<ObjectRecord>();
        resetObject(*object);
        RecordingMessages messages;
        // The polygon section runs to the end, so a cut inside a record fails
        // and a cut between records reads the ones before.
        const bool read = LoadObjectBytes(cut, LoadMode::Open, *object, ReadVhcObject, messages);
        if (!read) {
            EXPECT_EQ(object->vertexCount, 0u) << length;
        }
    }
}

TEST(VhcReader, PolygonSectionEndingAfterACompleteRecordAddsNoExtraFace) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    RecordingMessages messages;
    auto bytes = MakeVhc({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}, Polygon(0, {0, 2, 4}));
    ASSERT_TRUE(LoadObjectBytes(bytes, LoadMode::Open, *object, ReadVhcObject, messages));
    // The record ends on the file's last byte, so the reader has to stop there and not start
    // another polygon.
    EXPECT_EQ(object->stats.faceCount, 1);
}

TEST(VhcReader, RandomBytesNeverCrash) {
    std::mt19937 random(6);
    auto base = SampleVhc();
    for (int round = 0; round < 2000; ++round) {
        // A fresh copy each round keeps the damage to four bytes at most. Both results are
        // ignored, as either outcome is acceptable; the reads only have to return.
        auto bytes = base;
        for (int k = 0; k < 4; ++k) bytes[random() % bytes.size()] = uint8_t(random());
        auto v = std::make_unique<VehicleRecord>();
        ReadVhc(bytes, *v);
        auto object = std::make_unique<ObjectRecord>();
        resetObject(*object);
        RecordingMessages messages;
        LoadObjectBytes(bytes, LoadMode::Open, *object, ReadVhcObject, messages);
    }
}

}  // namespace
}  // namespace gv
