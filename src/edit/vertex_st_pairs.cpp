/*
 * Records which texture points lie side by side on a welded edge, then swaps one for the other by
 * exact match.
 */
#include "edit/vertex_st_pairs.h"

#include <algorithm>

namespace gv {

namespace {

constexpr size_t MAX_ST_PAIRS = 31;
constexpr int CORNER_PAIRS[6][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {0, 2}, {2, 0}};

}  // namespace

void StPairs::Collect(ConstFaceView triangle, uint32_t v, uint32_t target) {
    for (const auto& [a, b] : CORNER_PAIRS) {
        // The limit covers all triangles collected since the last Clear, not each one.
        if (pairs.size() >= MAX_ST_PAIRS) return;
        // For v 7 and target 4, a triangle on 7, 4, 9 matches only corners (0, 1).
        if (triangle.vertex(a) == v && triangle.vertex(b) == target)
            pairs.push_back({triangle.s(a), triangle.t(a), triangle.s(b), triangle.t(b)});
    }
}

void StPairs::CarryAcross(int32_t& s, int32_t& t) const {
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.s0 == s && p.t0 == t; });
    if (pair == pairs.end()) return;
    s = pair->s1;
    t = pair->t1;
}

}  // namespace gv
