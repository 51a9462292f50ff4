/*
 * Checks the byte answer that carries an imported mesh: what WriteHandBack writes must come back
 * equal from ReadHandBack, and damaged bytes must give an error text instead. ReadHandBack returns
 * a variant, an ImportedMesh on success and a string on refusal, so the tests ask which of the two
 * it holds. They start from TwoTriangles() or from a nearly bare mesh, and damage the written
 * bytes by cutting, appending, filling at random or overwriting one field at a known offset.
 */
#include "interchange/hand_back.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace gv {
namespace {

ImportedMesh TwoTriangles() {
    ImportedMesh mesh;
    mesh.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, -2.5f, 0, 1}};
    mesh.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 1}};
    // One material has no kept word and the other has one, so both states of the optional pass
    // through the bytes.
    mesh.materials = {{1, 0, 0, false, std::nullopt}, {0.5f, 0.5f, 1, true, 0x12348000u}};
    mesh.pointCount = 3;
    mesh.lineCount = 4;
    mesh.textureName = "car.pcx";
    mesh.imagePath = "/tmp/skin.png";
    mesh.imageTemporary = true;
    return mesh;
}

// Offsets of the parts of TwoTriangles()'s answer.
constexpr size_t VERTICES_AT = 40, TRIANGLES_AT = VERTICES_AT + 4 * 20, MATERIALS_AT = TRIANGLES_AT + 2 * 16;

// Stores the lowest byte first: the value 2 becomes 2, 0, 0, 0. The four bytes must already exist,
// since nothing here grows the vector.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutF32(std::vector<uint8_t>& bytes, size_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(bytes, at, bits);
}

TEST(HandBack, ReadsBackWhatWasWritten) {
    const ImportedMesh mesh = TwoTriangles();
    auto read = ReadHandBack(WriteHandBack(mesh));
    ASSERT_TRUE(std::holds_alternative<ImportedMesh>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<ImportedMesh>(read), mesh);

    ImportedMesh bare;  // no texture name is not an empty one
    bare.materials.emplace_back();
    auto readBare = ReadHandBack(WriteHandBack(bare));
    ASSERT_TRUE(std::holds_alternative<ImportedMesh>(readBare));
    EXPECT_FALSE(std::get<ImportedMesh>(readBare).textureName.has_value());
}

TEST(HandBack, RefusesEveryCutAndEveryAddedByte) {
    std::vector<uint8_t> bytes = WriteHandBack(TwoTriangles());
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadHandBack({bytes.data(), length}))) << length;
    bytes.push_back(0);
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadHandBack(bytes)));
}

TEST(HandBack, RandomBytesAfterASoundHeaderAreRefused) {
    const std::vector<uint8_t> sound = WriteHandBack(TwoTriangles());
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // The first 8 bytes, magic and version, stay sound so that the random counts and data
        // behind them are what gets refused.
        std::vector<uint8_t> bytes(sound.begin(), sound.begin() + 8);
        bytes.resize(8 + random() % 400);
        for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(random());
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadHandBack(bytes))) << round;
    }
}

TEST(HandBack, RefusesWhatNoSoundAnswerHolds) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // With 4 vertices and 2 triangles the triangles start at byte 120, the materials at 152 and
    // the texture name at 192; changing TwoTriangles() moves these. Index cases use the first
    // value out of range: corner 4 of 4 vertices, material 2 of 2. The wrapping count matters
    // because 0x40000001 triangles of 16 bytes come to just 16 in 32-bit arithmetic.
    const struct {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version", [](auto& b) { PutU32(b, 4, 2); }},
        {"vertex count past the data", [](auto& b) { PutU32(b, 8, 0x10000000u); }},
        {"triangle count wrapping 32 bits", [](auto& b) { PutU32(b, 12, 0x40000001u); }},
        {"image flag", [](auto& b) { PutU32(b, 36, 2); }},
        {"corner past the vertices", [](auto& b) { PutU32(b, TRIANGLES_AT + 16 + 8, 4); }},
        {"material past the materials", [&](auto& b) { PutU32(b, TRIANGLES_AT + 12, 2); }},
        {"NaN position", [&](auto& b) { PutF32(b, VERTICES_AT + 20 + 4, nan); }},
        {"infinite texture coordinate", [&](auto& b) { PutF32(b, VERTICES_AT + 3 * 20 + 16, -inf); }},
        {"NaN colour", [&](auto& b) { PutF32(b, MATERIALS_AT + 20 + 8, nan); }},
        {"material flags", [&](auto& b) { PutU32(b, MATERIALS_AT + 12, 4); }},
        {"zero byte in the texture name", [&](auto& b) { b[MATERIALS_AT + 2 * 20 + 3] = 0; }},
        {"zero byte in the image path", [](auto& b) { b.back() = 0; }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = WriteHandBack(TwoTriangles());
        c.spoil(bytes);
        EXPECT_TRUE(std::holds_alternative<std::string>(ReadHandBack(bytes))) << c.name;
    }
}

}  // namespace
}  // namespace gv
