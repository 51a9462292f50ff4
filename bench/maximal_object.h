/*
 * Builds the largest mesh of the benchmarks in memory, anew for each caller, by appending a full
 * grid of vertices and then triangles up to the face limit.
 */
#pragma once
#include <memory>

#include "model/object.h"
#include "model/object_append.h"

namespace gv::bench {

inline constexpr int COLUMNS = 100;
inline constexpr int ROWS = 80;  // 8000 vertices

// A wavy 100 x 80 grid with normals and 8000 textured triangles.
inline std::unique_ptr<gv::ObjectRecord> MaximalObject() {
    auto object = std::make_unique<gv::ObjectRecord>();
    gv::resetObject(*object);
    object->textureName = "bench.pcx";
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            gv::AppendVertex(*object, {c * 40000, (r * c % 7) * 12345, r * 40000, 0, gv::FIXED_ONE, 0});
    size_t end = 0;
    for (int i = 0; object->stats.faceCount < gv::MAX_FACES; ++i) {
        // Each cell takes two values of i and each row of cells 198: i = 0 gives the corners 0, 1,
        // 100 and i = 1 gives 1, 101, 100. The 8000th triangle lies in row 40, so the vertices
        // from row 42 on belong to no face.
        const uint32_t r = uint32_t(i / (2 * (COLUMNS - 1))), c = uint32_t(i / 2 % (COLUMNS - 1));
        const uint32_t a = r * COLUMNS + c, b = a + 1, d = a + COLUMNS;
        const uint32_t triangle[11] = {gv::FACE_TRIANGLE, 0x00FF7FFF, i % 2 ? b : a, i % 2 ? d + 1 : b, d,
                                       uint32_t(c * 100), uint32_t(r * 100), 4096, 4096, 12288, 8000};
        gv::AppendFaceRecord(*object, end, triangle);
    }
    return object;
}

}  // namespace gv::bench
