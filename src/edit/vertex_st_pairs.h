#pragma once
#include <cstdint>
#include <vector>

#include "model/face_stream.h"

namespace gv {

// The texture points a weld of v into target carries across: for each
// triangle having both, in stream order, the ordered corner pairs (0,1),
// (1,0), (1,2), (2,1), (0,2), (2,0) with the first corner on v and the second
// on target give (point of the first, point of the second); at most 31.
class StPairs {
public:
    void Collect(ConstFaceView triangle, uint32_t v, uint32_t target);
    // A corner moved from v to target takes the second point of the earliest
    // pair whose first point is its own; without one it keeps its point.
    void CarryAcross(int32_t& s, int32_t& t) const;
    void Clear() { pairs.clear(); }

private:
    struct Pair {
        int32_t s0, t0, s1, t1;
    };
    std::vector<Pair> pairs;
};

}  // namespace gv
