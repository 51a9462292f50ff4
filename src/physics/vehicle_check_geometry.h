#pragma once
#include <Eigen/Core>

#include "model/fixed.h"
#include "model/vehicle.h"

namespace gv {

// Positions in units of 1.0, for the check's measurements in double.
Eigen::Vector3d UnitPoint(const Vec3Fix& p);
inline Eigen::Vector3d AtomPoint(const VehicleRecord& vehicle, int32_t atom) {
    return UnitPoint(AtomPosition(vehicle.atoms[atom]));
}

// The distance from p to the nearest point of the triangle abc.
double DistanceToTriangle(const Eigen::Vector3d& p, const Eigen::Vector3d& a, const Eigen::Vector3d& b,
                          const Eigen::Vector3d& c);

}  // namespace gv
