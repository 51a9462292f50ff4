/*
 * Picks palette colours by cutting the histogram bins into boxes. The boxes are index ranges that
 * together cover one working array; a cut sorts only the range of its own box, so the others stay
 * valid.
 */
#include "interchange/median_cut.h"

#include <algorithm>
#include <array>

namespace gv {

namespace {

using Axes = std::array<double, 3>;

float Axis(const Oklab& c, int axis) { return axis == 0 ? c.L : axis == 1 ? c.a : c.b; }

// A run of bins [begin, end) with its mean and its weighted squared spread
// along each axis.
struct Box {
    size_t begin = 0, end = 0;
    Oklab mean;
    Axes spread{};
    double Spread() const { return spread[0] + spread[1] + spread[2]; }
    int WidestAxis() const { return int(std::max_element(spread.begin(), spread.end()) - spread.begin()); }
};

// Needs a range with positive total weight, by which it divides.
Box MakeBox(std::span<const ColourBin> bins, size_t begin, size_t end) {
    Box box{begin, end};
    Axes sum{}, squares{};
    double weight = 0;
    for (size_t i = begin; i < end; ++i) {
        weight += bins[i].weight;
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Axis(bins[i].mean, axis);
            sum[axis] += bins[i].weight * v;
            squares[axis] += bins[i].weight * v * v;
        }
    }
    // The squared spread about the mean without a second pass: values 0 and 2 of weight 1 give 4 -
    // 2 * 2 / 2 = 2. Rounding can push a tiny spread below zero, hence the max.
    for (int axis = 0; axis < 3; ++axis) box.spread[axis] = std::max(0.0, squares[axis] - sum[axis] * sum[axis] / weight);
    box.mean = {float(sum[0] / weight), float(sum[1] / weight), float(sum[2] / weight)};
    return box;
}

// Sorts the box's bins along its widest axis and cuts where half its weight
// is behind; both halves keep at least one bin.
size_t MedianOf(std::span<ColourBin> bins, const Box& box) {
    const int axis = box.WidestAxis();
    const auto first = bins.begin() + box.begin, last = bins.begin() + box.end;
    std::sort(first, last, [axis](const ColourBin& p, const ColourBin& q) { return Axis(p.mean, axis) < Axis(q.mean, axis); });
    double total = 0;
    for (auto it = first; it != last; ++it) total += it->weight;
    double behind = 0;
    size_t cut = box.begin;
    while (cut + 1 < box.end && behind + bins[cut].weight <= total / 2) behind += bins[cut++].weight;
    // With weights 5 and 1 the loop stops at once, as 5 exceeds half of 6; moving on by one keeps
    // the left half from being empty. The box must hold at least two bins.
    return std::max(cut, box.begin + 1);
}

}  // namespace

std::vector<Oklab> MedianCut(std::span<const ColourBin> input, int colours) {
    std::vector<ColourBin> bins(input.begin(), input.end());
    if (bins.empty() || colours <= 0) return {};
    std::vector<Box> boxes{MakeBox(bins, 0, bins.size())};
    while (static_cast<int>(boxes.size()) < colours) {
        // Boxes of a single bin rank as -1, below even a splittable box without spread, so if one
        // comes out on top nothing is left to split.
        const auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& p, const Box& q) {
            return (p.end - p.begin < 2 ? -1.0 : p.Spread()) < (q.end - q.begin < 2 ? -1.0 : q.Spread());
        });
        if (widest->end - widest->begin < 2) break;
        // A copy, since the box in the vector is overwritten before its old end is needed for the
        // second half.
        const Box box = *widest;
        const size_t cut = MedianOf(bins, box);
        *widest = MakeBox(bins, box.begin, cut);
        boxes.push_back(MakeBox(bins, cut, box.end));
    }
    std::vector<Oklab> palette;
    for (const Box& box : boxes) palette.push_back(box.mean);
    return palette;
}

}  // namespace gv
