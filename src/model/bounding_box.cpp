/*
 * Computes an axis-aligned box by folding vertex positions into a running minimum and maximum per
 * axis, then takes the midpoint in wrapping arithmetic.
 */
#include "model/bounding_box.h"

#include <algorithm>
#include <limits>

namespace gv {

namespace {

// min + ((max - min) >> 1), wrapping as 32-bit words do.
int32_t Middle(int32_t min, int32_t max) { return WrapAdd(min, WrapSub(max, min) >> 1); }

void Fold(int32_t value, int32_t& min, int32_t& max) {
    min = std::min(min, value);
    max = std::max(max, value);
}

}  // namespace

BoundingBoxResult BoundingBox(const ObjectRecord& object, bool selectedOnly) {
    constexpr int32_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int32_t HIGH = std::numeric_limits<int32_t>::max();
    // The limits start inverted, so the first vertex folded in replaces both ends of each axis.
    BoundingBoxResult box{{HIGH, HIGH, HIGH}, {HIGH, HIGH, HIGH}, {LOW, LOW, LOW}, 0};
    for (uint32_t i = 0; i < object.vertexCount; ++i) {
        const bool selected = object.vertexSelected[i] != 0;
        if (selectedOnly && !selected) continue;
        const Vertex& v = object.vertices[i];
        Fold(v.x, box.min.x, box.max.x);
        Fold(v.y, box.min.y, box.max.y);
        Fold(v.z, box.min.z, box.max.z);
        if (selected) ++box.selectedVertexCount;
    }
    // With nothing folded in, max - min wraps to 1 and the shift gives 0, so the centre equals
    // min.
    box.centre = {Middle(box.min.x, box.max.x), Middle(box.min.y, box.max.y), Middle(box.min.z, box.max.z)};
    return box;
}

}  // namespace gv
