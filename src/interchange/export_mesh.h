#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/object.h"

namespace gv {

// A texture point as the face holds it: 16384 spans the texture.
struct ExportPoint {
    int32_t s = 0, t = 0;
    friend bool operator==(const ExportPoint&, const ExportPoint&) = default;
};

struct ExportTriangle {
    std::array<uint32_t, 3> positions;  // into ExportMesh::positions, in winding order
    std::array<ExportPoint, 3> points;
    uint32_t material = 0;
};

// The object as the triangles both export formats write. Positions are in
// object units: the object's vertices first, in their order, then the corners
// of the quads that stand for sprites and lines.
struct ExportMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<ExportTriangle> triangles;  // in face order; a quad gives two
    int unwritten = 0;                      // faces with no area to draw (or a vertex outside the object)
};

ExportMesh BuildExportMesh(const ObjectRecord& object);

// What a writer tells the user of the sprites and lines it left out; empty
// when there are none.
std::string UnwrittenFacesText(int count);

}  // namespace gv
