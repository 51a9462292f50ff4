/*
 * Turns positions in 256-units into texels, then paints or samples them there. FillTriangle and
 * AverageColour both hand a callback to the same scanner, ScanTriangle, so the average is taken
 * over exactly the texels a fill would write. PaintLine instead works out which of its steps land
 * inside the image before it starts, with KeepInside. Clipping relies on the texture's width and
 * height, so texels must hold at least width × height bytes, stored row by row.
 */
#include "texture/paint_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "model/fixed.h"

namespace gv {

namespace {

// Rounds towards minus infinity, where C++ division rounds towards zero: for -7 / 2 the quotient
// is -3 with remainder -1, so the result is -4.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The steps k >= 0 for which start + k·step lies in [0, limit).
void KeepInside(int64_t start, int64_t step, int64_t limit, int64_t& first, int64_t& last) {
    // Without movement either every step is inside or none is; last = first - 1 makes the range
    // empty.
    if (step == 0) {
        if (start < 0 || start >= limit) last = first - 1;
        return;
    }
    int64_t low, high;  // k·step in [-start, limit - 1 - start]
    if (step > 0) {
        // With start -600, step 256 and limit 1024, low is 3 and high is 6: step 3 lands on 168
        // and step 6 on 936, while steps 2 and 7 fall outside.
        low = -FloorDiv(start, step);  // ceil((0 - start) / step)
        high = FloorDiv(limit - 1 - start, step);
    } else {
        low = -FloorDiv(limit - 1 - start, -step);
        high = FloorDiv(start, -step);
    }
    // Narrows the caller's range instead of replacing it, so one call for x and one for y leave
    // the steps valid on both axes.
    first = std::max(first, low);
    last = std::min(last, high);
}

struct Corner {
    int64_t x, y;
};

// Visits the rows of the triangle, each as (row, left column, right column),
// clipped to the texture. Edges are in 24.8: A runs top-middle-bottom, B
// top-bottom with its step recomputed at the middle row.
template <class Row>
void ScanTriangle(const TextureImage& texture, const PaintTriangle& triangle, Row&& row) {
    Corner c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = {(int64_t(texture.width) * triangle.a[i]) >> 8, (int64_t(texture.height) * triangle.b[i]) >> 8};
    std::sort(c, c + 3, [](const Corner& p, const Corner& q) { return p.y < q.y; });
    const Corner &top = c[0], &middle = c[1], &bottom = c[2];
    // A triangle without height covers no row, and leaving here keeps the division for stepB1 from
    // dividing by zero.
    if (top.y == bottom.y) return;

    // A flat top has no upper half, so its step is never used and 0 merely avoids the division;
    // stepA2 does the same for a flat bottom.
    const int64_t stepA1 = middle.y > top.y ? ((middle.x - top.x) * 256) / (middle.y - top.y) : 0;
    const int64_t stepB1 = ((bottom.x - top.x) * 256) / (bottom.y - top.y);
    const int64_t bAtMiddle = top.x * 256 + (middle.y - top.y) * stepB1;
    const int64_t stepA2 = bottom.y > middle.y ? ((bottom.x - middle.x) * 256) / (bottom.y - middle.y) : 0;
    // Aims from B's position on the middle row at the bottom corner, so the rounding of stepB1
    // does not build up over the lower half.
    const int64_t stepB2 = bottom.y > middle.y ? (bottom.x * 256 - bAtMiddle) / (bottom.y - middle.y) : 0;

    const int64_t firstRow = std::max<int64_t>(top.y, 0);
    // The bottom corner's row is left out, so triangles stacked on a shared horizontal edge do not
    // both cover that row.
    const int64_t lastRow = std::min<int64_t>(bottom.y, texture.height) - 1;
    for (int64_t y = firstRow; y <= lastRow; ++y) {
        int64_t xa, xb;
        if (y < middle.y) {
            xa = top.x * 256 + (y - top.y) * stepA1;
            xb = top.x * 256 + (y - top.y) * stepB1;
        } else {
            xa = middle.x * 256 + (y - middle.y) * stepA2;
            xb = bAtMiddle + (y - middle.y) * stepB2;
        }
        int64_t left = xa >> 8, right = xb >> 8;
        // Edge A lies left or right of B depending on the side the middle corner is on.
        if (left > right) std::swap(left, right);
        left = std::max<int64_t>(left, 0);
        right = std::min<int64_t>(right, texture.width - 1);
        if (left <= right) row(static_cast<int32_t>(y), static_cast<int32_t>(left), static_cast<int32_t>(right));
    }
}

}  // namespace

uint8_t NearestPaletteEntry(const std::array<uint8_t, 768>& palette, uint32_t colour, ColourForm form) {
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    // A COLORREF keeps red in its low byte, so the channels read as 0xRRGGBB come out with red and
    // blue exchanged.
    if (form == ColourForm::COLORREF) std::swap(r, b);
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int entry = 0; entry < 255; ++entry) {
        const int dr = palette[3 * entry] - r, dg = palette[3 * entry + 1] - g, db = palette[3 * entry + 2] - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return static_cast<uint8_t>(best);
}

bool PaintPixel(TextureImage& texture, int32_t a, int32_t b, uint8_t colour) {
    // The unsigned casts turn a negative position into a huge one, so the single upper comparison
    // also refuses it: a = -1 becomes 4294967295, far past the last column.
    const uint64_t x = (uint64_t(uint32_t(texture.width)) * uint32_t(a)) >> 8;
    const uint64_t y = (uint64_t(uint32_t(texture.height)) * uint32_t(b)) >> 8;
    if (x >= uint64_t(texture.width) || y >= uint64_t(texture.height)) return false;
    texture.texels[y * texture.width + x] = colour;
    return true;
}

void PaintLine(TextureImage& texture, float a0, float b0, float a1, float b1, uint8_t colour) {
    const float x0 = static_cast<float>(double(texture.width) * a0 / 256);
    const float y0 = static_cast<float>(double(texture.height) * b0 / 256);
    const float x1 = static_cast<float>(double(texture.width) * a1 / 256);
    const float y1 = static_cast<float>(double(texture.height) * b1 / 256);
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    const int64_t x = TruncateToInt32(256.0 * x0), y = TruncateToInt32(256.0 * y0);
    const int64_t stepsX = TruncateToInt32(256.0 * dx), stepsY = TruncateToInt32(256.0 * dy);
    // One step per whole pixel of the longer axis. For dx 10.5 and dy 4 the 24.8 lengths are 2688
    // and 1024, n is 10, and the steps are 268 and 102.
    const int64_t n = std::llabs(std::llabs(stepsX) > std::llabs(stepsY) ? TruncateToInt32(dx) : TruncateToInt32(dy));
    // A line shorter than one pixel on both axes paints nothing, and n is a divisor below.
    if (n == 0) return;
    const int64_t stepX = stepsX / n, stepY = stepsY / n;
    // Only the steps that land inside the texture are taken.
    int64_t first = 0, last = n - 1;
    KeepInside(x, stepX, int64_t(texture.width) * 256, first, last);
    KeepInside(y, stepY, int64_t(texture.height) * 256, first, last);
    for (int64_t k = first; k <= last; ++k) {
        const int64_t column = (x + k * stepX) >> 8, row = (y + k * stepY) >> 8;
        texture.texels[row * texture.width + column] = colour;
    }
}

void FillTriangle(TextureImage& texture, const PaintTriangle& triangle, uint8_t colour) {
    ScanTriangle(texture, triangle, [&](int32_t row, int32_t left, int32_t right) {
        uint8_t* line = texture.texels.data() + size_t(row) * texture.width;
        // Both columns are inside the row and right is included, hence the + 1.
        std::fill(line + left, line + right + 1, colour);
    });
}

std::optional<uint32_t> AverageColour(const TextureImage& texture, const PaintTriangle& triangle) {
    // Counting palette indices first means the palette is looked up once per entry rather than
    // once per texel.
    uint64_t counts[256] = {};
    uint64_t total = 0;
    ScanTriangle(texture, triangle, [&](int32_t row, int32_t left, int32_t right) {
        const uint8_t* line = texture.texels.data() + size_t(row) * texture.width;
        for (int32_t x = left; x <= right; ++x) ++counts[line[x]];
        total += uint64_t(right - left + 1);
    });
    // A flat triangle or one wholly outside the texture has no mean, and total is the divisor
    // below.
    if (total == 0) return std::nullopt;
    uint64_t sum[3] = {};
    for (int entry = 0; entry < 256; ++entry)
        for (int channel = 0; channel < 3; ++channel) sum[channel] += counts[entry] * texture.palette[3 * entry + channel];
    return uint32_t((sum[0] / total) << 16 | (sum[1] / total) << 8 | (sum[2] / total));
}

}  // namespace gv
