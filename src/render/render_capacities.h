#pragma once
#include <cstdint>

namespace gv {

struct RenderCapacities {
    uint32_t vertices = 0;
    uint32_t spanNodes = 0;
};

// Pool sizes for the editor's 3D view of the given height: room for a
// maximal object (every vertex projected in both passes, every sprite and
// line corner too, plus the clipper's worst case) and span nodes that grow
// with the number of lines.
RenderCapacities EditorRenderCapacities(int viewHeight);

// Bands of lines for a frame of that height drawn on that many threads:
// several per thread, so that a thread done with a thin band takes another.
unsigned EditorBandCount(unsigned threads, int viewHeight);

}  // namespace gv
