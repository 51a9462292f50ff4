#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace gv {

struct Shell;

// The frame of a build without the renderer: both windows in the background
// colour, at the current client sizes.
struct BackgroundFrames {
    void operator()(Shell& shell);
    std::array<std::vector<uint32_t>, 2> pixels;
};

}  // namespace gv
