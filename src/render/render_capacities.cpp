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

// Many more bands than threads, so that a thread held up by the system
// delays one thin band and not the frame; but not so thin that triangles
// are walked again in band after band.
constexpr unsigned BANDS_PER_THREAD = 4;
constexpr unsigned MIN_BAND_ROWS = 8;

}  // namespace

unsigned EditorBandCount(unsigned threads, int viewHeight) {
    if (threads < 2) return 1;
    const auto thinnest = static_cast<unsigned>(std::max(viewHeight, 1)) / MIN_BAND_ROWS;
    return std::max(2u, std::min(BANDS_PER_THREAD * threads, thinnest));
}

RenderCapacities EditorRenderCapacities(int viewHeight) {
    const uint32_t lines = static_cast<uint32_t>(std::max(viewHeight, 1));
    return {VERTEX_CAPACITY, std::max(MIN_SPAN_NODES, lines * SPANS_PER_LINE)};
}

}  // namespace gv
