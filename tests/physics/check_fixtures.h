#pragma once
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/vehicle.h"

namespace gv::test {

// A vehicle made in the test: atoms at unit positions, rigid links (force
// 16.0) measured as Normalize All Links measures them.
struct Frame {
    std::vector<std::array<double, 3>> atoms;
    std::vector<std::pair<int32_t, int32_t>> links;
};

inline Fixed16 Units(double value) { return static_cast<Fixed16>(value * 65536.0); }

inline std::unique_ptr<VehicleRecord> VehicleOf(const Frame& frame, Fixed16 force = NEW_LINK_FORCE) {
    auto vehicle = std::make_unique<VehicleRecord>();
    for (const auto& p : frame.atoms)
        SetAtomPosition(vehicle->atoms[vehicle->atomCount++], {Units(p[0]), Units(p[1]), Units(p[2])});
    for (const auto& [a, b] : frame.links) {
        LinkRecord& link = vehicle->links[vehicle->linkCount++];
        link.atomA = a;
        link.atomB = b;
        link.force = force;
        const Vec3Fix pa = AtomPosition(vehicle->atoms[a]), pb = AtomPosition(vehicle->atoms[b]);
        const double dx = pb.x - pa.x, dy = pb.y - pa.y, dz = pb.z - pa.z;
        link.length = static_cast<Fixed16>(std::sqrt(dx * dx + dy * dy + dz * dz));
        link.min = link.length - (link.length >> 1);
        link.max = link.length + (link.length >> 1);
    }
    return vehicle;
}

// Known frames.
inline Frame Tetrahedron() { return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}}; }
inline Frame FlatSquare() { return {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}}; }
inline Frame SquareWithDiagonal() {
    Frame frame = FlatSquare();
    frame.links.push_back({0, 2});
    return frame;
}
// Two triangles joined by three uprights, each side face braced by one diagonal.
inline Frame BracedPrism() {
    return {{{0, 0, 0}, {1, 0, 0}, {0.5, 0.8, 0}, {0, 0, 1}, {1, 0, 1}, {0.5, 0.8, 1}},
            {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {0, 3}, {1, 4}, {2, 5}, {0, 4}, {1, 5}, {2, 3}}};
}

// The frame's atoms moved by an offset, appended as a part of their own.
inline Frame WithPart(Frame frame, const Frame& part, double offset) {
    const int32_t base = static_cast<int32_t>(frame.atoms.size());
    for (auto p : part.atoms) frame.atoms.push_back({p[0] + offset, p[1], p[2]});
    for (auto [a, b] : part.links) frame.links.push_back({a + base, b + base});
    return frame;
}

}  // namespace gv::test
