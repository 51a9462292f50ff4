#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/object_loading.h"
#include "model/message_texts.h"
#include "model/object.h"
#include "model/object_append.h"
#include "support/recording_messages.h"

// Small objects and byte helpers shared by the format, edit and texture tests.
namespace gv::test {

inline std::unique_ptr<ObjectRecord> EmptyObject() {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    return object;
}

inline void AddVertex(ObjectRecord& object, Fixed16 x, Fixed16 y, Fixed16 z, Fixed16 nx = 0, Fixed16 ny = 0,
                      Fixed16 nz = 0) {
    ASSERT_TRUE(AppendVertex(object, {x, y, z, nx, ny, nz}));
}

inline size_t EndOfFaces(ObjectRecord& object) {
    RecordingMessages messages;
    return *countFaces(object, messages);
}

inline void AddRecord(ObjectRecord& object, std::vector<uint32_t> record) {
    size_t end = EndOfFaces(object);
    ASSERT_TRUE(AppendFaceRecord(object, end, record));
}

// Texture points as (s, t) pairs after the vertices.
inline void AddTriangle(ObjectRecord& object, uint32_t a, uint32_t b, uint32_t c, uint32_t material = 0,
                        std::vector<int32_t> sts = {}) {
    std::vector<uint32_t> record{FACE_TRIANGLE, material, a, b, c};
    sts.resize(6);
    for (int32_t st : sts) record.push_back(static_cast<uint32_t>(st));
    AddRecord(object, record);
}

// `count` triangles (0, 0, 0) in one go, for objects at the capacities.
inline void AddTriangles(ObjectRecord& object, int count) {
    size_t end = EndOfFaces(object);
    const uint32_t record[11] = {FACE_TRIANGLE};
    for (int i = 0; i < count; ++i) ASSERT_TRUE(AppendFaceRecord(object, end, record));
}

inline std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The words of the face stream up to its end word.
inline std::vector<uint32_t> FaceWords(ObjectRecord& object) {
    const size_t end = EndOfFaces(object);
    return {object.faces.begin(), object.faces.begin() + static_cast<ptrdiff_t>(end)};
}

inline std::vector<Vertex> Vertices(const ObjectRecord& object) {
    return {object.vertices.begin(), object.vertices.begin() + object.vertexCount};
}

// Everything a reader may change.
inline bool SameDocument(ObjectRecord& a, ObjectRecord& b) {
    return a.flags == b.flags && Vertices(a) == Vertices(b) && FaceWords(a) == FaceWords(b) &&
           a.textureName == b.textureName && a.relativeVertexCount == b.relativeVertexCount &&
           std::equal(a.relativeVertices.begin(), a.relativeVertices.begin() + a.relativeVertexCount,
                      b.relativeVertices.begin());
}

// Merges every proper prefix of a file into a small object: a read that fails
// must say why and leave the object as it was. Returns how many prefixes read.
inline int MergeEveryPrefix(const std::vector<uint8_t>& file, const ObjectReader& reader) {
    auto original = EmptyObject();
    AddVertex(*original, 1, 2, 3);
    AddTriangle(*original, 0, 0, 0, 7, {1, 2, 3, 4, 5, 6});
    int succeeded = 0;
    for (size_t length = 0; length < file.size(); ++length) {
        auto object = std::make_unique<ObjectRecord>(*original);
        RecordingMessages messages;
        const bool read = LoadObjectBytes(std::span(file).first(length), LoadMode::Merge, *object, reader, messages);
        EXPECT_TRUE(messages.fatal.empty()) << "length " << length;
        if (read) {
            ++succeeded;
            continue;
        }
        EXPECT_FALSE(messages.shown.empty()) << "length " << length;
        EXPECT_TRUE(SameDocument(*object, *original)) << "length " << length;
    }
    return succeeded;
}

// Merges a file that adds `fileVertices` vertices and `fileFaces` faces into
// objects filled so that the merge reaches each capacity exactly (it reads)
// or passes it by one (refused with its message, the object unchanged).
inline void ExpectMergeUpToTheCapacities(const std::vector<uint8_t>& file, const ObjectReader& reader,
                                         int fileVertices, int fileFaces) {
    const struct {
        int vertices, faces;
        const char* refusal;  // null: the merge reads
    } cases[] = {
        {MAX_VERTICES - fileVertices, 0, nullptr},
        {MAX_VERTICES - fileVertices + 1, 0, text::TOO_MANY_VERTICES},
        {1, MAX_FACES - fileFaces, nullptr},
        {1, MAX_FACES - fileFaces + 1, text::TOO_MANY_FACES},
    };
    for (const auto& c : cases) {
        auto object = EmptyObject();
        for (int i = 0; i < c.vertices; ++i) AddVertex(*object, i, 0, 0);
        AddTriangles(*object, c.faces);
        const auto before = std::make_unique<ObjectRecord>(*object);
        RecordingMessages messages;
        const bool read = LoadObjectBytes(file, LoadMode::Merge, *object, reader, messages);
        const std::string where = "merged into " + std::to_string(c.vertices) + " vertices and " +
                                  std::to_string(c.faces) + " faces";
        if (c.refusal) {
            EXPECT_FALSE(read) << where;
            EXPECT_EQ(messages.shown, std::vector<std::string>{c.refusal}) << where;
            EXPECT_TRUE(SameDocument(*object, *before)) << where;
            continue;
        }
        EXPECT_TRUE(read) << where;
        EXPECT_TRUE(messages.Silent()) << where;
        EXPECT_EQ(object->vertexCount, uint32_t(c.vertices + fileVertices)) << where;
        EXPECT_EQ(object->stats.faceCount, c.faces + fileFaces) << where;
    }
}

inline std::vector<uint8_t> ToVector(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace gv::test
