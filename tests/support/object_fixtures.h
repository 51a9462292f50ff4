/*
 * Builds small objects for tests through the model's own append functions. The face helpers pack
 * their arguments into an array of 32-bit words and hand it to AddRecord, which finds the end of
 * the face list and appends there. Vertex numbers follow the order of the AddVertex calls, so a
 * test adds vertices in the order its faces refer to them.
 */
#pragma once
#include <array>
#include <memory>

#include "model/object.h"
#include "model/object_append.h"

namespace gv::test {

// Small objects built in the test that needs them.
inline std::unique_ptr<ObjectRecord> EmptyObject() {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    return object;
}

inline void AddVertex(ObjectRecord& object, Fixed16 x, Fixed16 y, Fixed16 z) {
    AppendVertex(object, Vertex{x, y, z, 0, 0, 0});
}

// Walks the face list with a visitor that does nothing, just for the position where the walk
// stops.
inline size_t EndOf(const ObjectRecord& object) {
    return ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).end.position;
}

inline void AddRecord(ObjectRecord& object, std::span<const uint32_t> record) {
    size_t end = EndOf(object);
    // The count comes from the same walk, so it agrees with the list before the append even if a
    // test filled `faces` by hand.
    object.stats.faceCount = ForEachFace(object.faces, [](ConstFaceView, const FacePlace&) {}).end.index;
    AppendFaceRecord(object, end, record);
}

inline void AddSprite(ObjectRecord& object, uint32_t vertex, uint32_t material = 0, int32_t radius = FIXED_ONE,
                      std::array<int32_t, 4> st = {}) {
    // The casts keep the bits of negative values, so a signed radius or coordinate survives in the
    // unsigned word.
    const uint32_t r[] = {FACE_SPRITE, material, uint32_t(radius), vertex,
                          uint32_t(st[0]), uint32_t(st[1]), uint32_t(st[2]), uint32_t(st[3])};
    AddRecord(object, r);
}

inline void AddLine(ObjectRecord& object, uint32_t v0, uint32_t v1, uint32_t material = 0,
                    std::array<int32_t, 4> st = {}) {
    // The third and fourth words differ, one and two in fixed point, so code that swaps them gives
    // another result.
    const uint32_t r[] = {FACE_LINE, material, uint32_t(FIXED_ONE), uint32_t(2 * FIXED_ONE), v0, v1,
                          uint32_t(st[0]), uint32_t(st[1]), uint32_t(st[2]), uint32_t(st[3])};
    AddRecord(object, r);
}

inline void AddTriangle(ObjectRecord& object, uint32_t v0, uint32_t v1, uint32_t v2, uint32_t material = 0,
                        std::array<int32_t, 6> st = {}) {
    const uint32_t r[] = {FACE_TRIANGLE, material, v0, v1, v2, uint32_t(st[0]), uint32_t(st[1]),
                          uint32_t(st[2]), uint32_t(st[3]), uint32_t(st[4]), uint32_t(st[5])};
    AddRecord(object, r);
}

// A cube of side 2 * half about the origin, each side two triangles wound both
// ways, so that it shows from every side whatever the culling.
inline void AddBox(ObjectRecord& object, Fixed16 half, uint32_t material = 0x001F) {
    // Corner numbers start after the vertices already there, so a box can join a filled object.
    const uint32_t first = object.vertexCount;
    // Bits 0, 1 and 2 of k choose the sign of x, y and z: k = 5 gives (half, -half, half).
    for (int k = 0; k < 8; ++k) AddVertex(object, k & 1 ? half : -half, k & 2 ? half : -half, k & 4 ? half : -half);
    // Corners go around the side, neighbours differing in one bit; in another order the two
    // triangles would not cover the square.
    const uint32_t sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : sides) {
        for (const auto& t : {std::array<uint32_t, 3>{q[0], q[1], q[2]}, std::array<uint32_t, 3>{q[0], q[2], q[3]}}) {
            AddTriangle(object, first + t[0], first + t[1], first + t[2], material);
            // Swapping the last two corners reverses the winding. The box has 6 * 2 * 2 = 24
            // triangles.
            AddTriangle(object, first + t[0], first + t[2], first + t[1], material);
        }
    }
}

}  // namespace gv::test
