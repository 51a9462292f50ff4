#pragma once
// The triangles of an object as plain values, for comparing what a reader gave.
#include <cstdint>
#include <vector>

#include "model/face_stream.h"
#include "model/object.h"

namespace gv::test {

struct Triangle {
    uint32_t material;
    uint32_t vertex[3];
    int32_t st[6];
    friend bool operator==(const Triangle&, const Triangle&) = default;
};

inline std::vector<Triangle> TrianglesOf(const ObjectRecord& object) {
    std::vector<Triangle> out;
    ForEachFace(object.faces, [&](ConstFaceView face, const FacePlace&) {
        const uint32_t* w = face.words();
        out.push_back({w[1], {w[2], w[3], w[4]}, {int32_t(w[5]), int32_t(w[6]), int32_t(w[7]), int32_t(w[8]),
                                                   int32_t(w[9]), int32_t(w[10])}});
    });
    return out;
}

}  // namespace gv::test
