#pragma once
// The thread counts a frame benchmark runs with on a pool of poolSize threads.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "render/thread_count.h"

namespace gv::bench {

inline std::vector<std::pair<std::string, unsigned>> ThreadCases(unsigned poolSize, int width, int height) {
    std::vector<std::pair<std::string, unsigned>> cases;
    for (const unsigned n : {1u, 2u, 4u, 8u}) {
        if (n < poolSize) cases.emplace_back(std::to_string(n), n);
    }
    cases.emplace_back("all", poolSize);
    cases.emplace_back("auto", std::min(poolSize, FrameThreads(width, height)));
    return cases;
}

}  // namespace gv::bench
