/*
 * Cuts a polygon of clip-space vertices down to the view volume, one plane after another. Each
 * pass walks the edges, keeps the vertices on the inner side and adds a new one where an edge
 * crosses the plane. The lists hold pointers, so kept vertices pass through unchanged and new ones
 * come from the context's vertex pool. The caller must set the clip scratch index first, and new
 * vertices last only until those slots are reused.
 */
#include "render/clip_polygon.h"

#include <algorithm>
#include <array>

#include "model/fixed.h"

namespace gv {

namespace {

struct Plane {
    int axis;     // 0 x, 1 y, 2 z
    bool upper;   // d <= w when true, -w <= d otherwise
};

constexpr Plane PLANES[6] = {{0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}};

float Coordinate(const RenderVertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

float& Coordinate(RenderVertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

bool InsidePlane(const RenderVertex& v, Plane plane) {
    const float d = Coordinate(v, plane.axis);
    return plane.upper ? d <= v.w : -v.w <= d;
}

int32_t Lerp(int32_t base, int32_t far, double t) {
    return TruncateToInt32(base + t * (static_cast<double>(far) - base));
}

float Lerp(float base, float far, double t) {
    return static_cast<float>(base + t * (static_cast<double>(far) - base));
}

enum class Made { Vertex, None, OutOfSlots };

// The vertex where the edge from base (inside) to far (outside) meets the
// plane; none when the base lies on the plane already.
Made Intersect(RenderContext& context, Plane plane, const RenderVertex& b, const RenderVertex& f,
               RenderVertex*& out) {
    const double bd = Coordinate(b, plane.axis), fd = Coordinate(f, plane.axis);
    // With w - d as the distance to the upper plane, t is the share of the edge at which it
    // reaches zero. For d from 0 to 3 with w = 1 at both ends, t = -1 / -3 = 1/3, and the new d is
    // 1.
    const double t = plane.upper ? (bd - b.w) / ((f.w - static_cast<double>(b.w)) - (fd - bd))
                                 : -(bd + b.w) / ((fd - bd) + (f.w - static_cast<double>(b.w)));
    if (!(t > 0)) return Made::None;
    if (context.clipScratch >= context.vertices.size()) return Made::OutOfSlots;
    RenderVertex& v = context.vertices[context.clipScratch++];
    // The slot may still hold an earlier triangle's vertex.
    v = RenderVertex{};
    v.x = Lerp(b.x, f.x, t);
    v.y = Lerp(b.y, f.y, t);
    v.z = Lerp(b.z, f.z, t);
    v.w = Lerp(b.w, f.w, t);
    // Set from w directly, so rounding in the interpolation cannot leave the vertex off the plane.
    Coordinate(v, plane.axis) = plane.upper ? v.w : -v.w;
    v.u = Lerp(b.u, f.u, t);
    v.v = Lerp(b.v, f.v, t);
    if (context.material->shadingKind == SHADING_GOURAUD) {
        v.tr = Lerp(b.tr, f.tr, t);
        v.tg = Lerp(b.tg, f.tg, t);
        v.tb = Lerp(b.tb, f.tb, t);
    }
    out = &v;
    return Made::Vertex;
}

// One Sutherland-Hodgman pass; -1 when the scratch slots ran out.
int ClipAgainst(RenderContext& context, Plane plane, int count, RenderVertex* const* in,
                RenderVertex** out) {
    int emitted = 0;
    auto emit = [&](RenderVertex* v) {
        if (emitted < CLIP_LIST_CAPACITY) out[emitted++] = v;
    };
    for (int i = 0; i < count && emitted < CLIP_LIST_CAPACITY; ++i) {
        RenderVertex* cur = in[i];
        RenderVertex* prev = in[i == 0 ? count - 1 : i - 1];
        const bool curInside = InsidePlane(*cur, plane), prevInside = InsidePlane(*prev, plane);
        if (curInside != prevInside) {
            RenderVertex* made = nullptr;
            const Made result = curInside ? Intersect(context, plane, *cur, *prev, made)
                                          : Intersect(context, plane, *prev, *cur, made);
            if (result == Made::OutOfSlots) return -1;
            if (result == Made::Vertex) emit(made);
        }
        // After the crossing vertex, so the output keeps the order round the polygon.
        if (curInside) emit(cur);
    }
    return emitted;
}

}  // namespace

int ClipPolygon(RenderContext& context, int count, RenderVertex** vertices) {
    std::array<RenderVertex*, CLIP_LIST_CAPACITY> scratch;
    // The passes read one list and write the other, so no pass overwrites an entry it still needs.
    RenderVertex** lists[2] = {vertices, scratch.data()};
    count = std::min(count, CLIP_LIST_CAPACITY);
    int current = 0;
    for (const Plane plane : PLANES) {
        if (count < 3) return 0;
        count = ClipAgainst(context, plane, count, lists[current], lists[1 - current]);
        if (count < 0) return 0;
        current = 1 - current;
    }
    // An even number of passes leaves the result in the caller's list.
    static_assert(std::size(PLANES) % 2 == 0);
    return count < 3 ? 0 : count;
}

}  // namespace gv
