/*
 * Turns the packed face stream into vectors that a failed comparison can print, one entry per face
 * in stream order. The walk's result is dropped here, so a test that doubts the stream must check
 * ForEachFace itself, as ExpectConsistent does.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/object.h"

// What the edit tests compare: the faces of a stream as plain lists.
namespace gv::test {

inline std::vector<std::vector<uint32_t>> FaceVertices(const ObjectRecord& object) {
    std::vector<std::vector<uint32_t>> faces;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        auto& vertices = faces.emplace_back();
        // The length of the inner list tells the kind of face: one vertex for a sprite, two for a
        // line, three for a triangle.
        for (int k = 0; k < face.vertexCount(); ++k) vertices.push_back(face.vertex(k));
    });
    return faces;
}

using St = std::array<int32_t, 2>;

inline std::vector<std::vector<St>> FaceSts(const ObjectRecord& object) {
    std::vector<std::vector<St>> faces;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        auto& sts = faces.emplace_back();
        for (int k = 0; k < face.stCount(); ++k) sts.push_back({face.s(k), face.t(k)});
    });
    return faces;
}

inline std::vector<uint32_t> Materials(const ObjectRecord& object) {
    std::vector<uint32_t> materials;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) { materials.push_back(face.material()); });
    return materials;
}

// Lists the indices below count whose flag is not zero; the table must hold at least count
// entries.
inline std::vector<int> Flagged(const uint8_t* table, int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        if (table[i]) indices.push_back(i);
    return indices;
}

}  // namespace gv::test
