#include "render/render_capacities.h"

#include <algorithm>

#include "model/face_stream.h"
#include "model/object.h"

namespace gv {

namespace {

// Two passes over the vertices, up to four projected corners per sprite or
// line face in each of the two passes, and the twelve vertices one clipped
// triangle can make.
constexpr uint32_t VERTEX_CAPACITY = 2 * MAX_VERTICES + 8 * MAX_FACES + 12;

// Spans alive per line, the background included; the reference scenes stay
// well below this at every view size.
constexpr uint32_t SPANS_PER_LINE = 192;
constexpr uint32_t MIN_SPAN_NODES = 20000;

}  // namespace

unsigned EditorBandCount(unsigned threads) {
    return threads > 1 ? 2 * threads : 1;
}

RenderCapacities EditorRenderCapacities(int viewHeight) {
    const uint32_t lines = static_cast<uint32_t>(std::max(viewHeight, 1));
    return {VERTEX_CAPACITY, std::max(MIN_SPAN_NODES, lines * SPANS_PER_LINE)};
}

}  // namespace gv
