#pragma once
#include <array>
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The picks the Object tool collects (toolPicks) and how many it has (toolStep).
struct ToolPicks {
    std::array<int32_t, 4> picks{};
    int32_t step = 0;
};

// One pick of the "Weld vertices" tool: `picked` is the vertex index + 1 under
// the mouse, or 0. The first hit is remembered and selected; the second welds
// the first vertex into the second (unless they are the same) and removes the
// faces that became invalid. The step returns to 0 after the second pick.
void WeldToolStep(ObjectRecord& object, ToolPicks& tool, int picked, Messages& messages);

}  // namespace gv
