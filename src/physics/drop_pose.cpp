#include "physics/drop_pose.h"

#include <algorithm>
#include <cmath>

#include "vehicle/relative_vertices.h"

namespace gv {

namespace {

// Kept inside the range of Fixed16, however far a pose has gone.
Fixed16 ToFixed(double units) {
    return static_cast<Fixed16>(std::clamp(std::round(units * 65536.0), -2147483648.0, 2147483647.0));
}

}  // namespace

void PoseCopies(const DropTest& test, VehicleRecord& vehicleCopy, ObjectRecord& objectCopy) {
    const int32_t count = std::min<int32_t>(vehicleCopy.atomCount, int32_t(test.position.size()));
    for (int32_t i = 0; i < count; ++i) {
        const Eigen::Vector3d& p = test.position[i];
        SetAtomPosition(vehicleCopy.atoms[i], {ToFixed(p.x()), ToFixed(p.y()), ToFixed(p.z())});
    }
    MoveRelativeVertices(vehicleCopy, objectCopy);
}

}  // namespace gv
