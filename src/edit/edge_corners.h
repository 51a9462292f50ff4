#pragma once
#include <cstdint>

#include "model/face_stream.h"

namespace gv {

// The corners of a triangle that hold vertices a and b, or -1.
struct EdgeCorners {
    int a = -1, b = -1;
    bool found() const { return a >= 0 && b >= 0; }
    // b directly follows a in the corner order 0 -> 1 -> 2 -> 0.
    bool forward() const { return b == (a + 1) % 3; }
    int opposite() const { return 3 - a - b; }
};

inline EdgeCorners FindEdgeCorners(ConstFaceView triangle, int a, int b) {
    EdgeCorners corners;
    for (int k = 0; k < 3; ++k) {
        if (triangle.vertex(k) == uint32_t(a) && corners.a < 0) corners.a = k;
        else if (triangle.vertex(k) == uint32_t(b) && corners.b < 0) corners.b = k;
    }
    return corners;
}

}  // namespace gv
