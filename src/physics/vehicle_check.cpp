/*
 * Runs the separate checks in a fixed order, each appending to one shared list, so the order of
 * the calls is the order in which the findings appear.
 */
#include "physics/vehicle_check.h"

#include <algorithm>

namespace gv {

std::vector<Finding> CheckVehicle(const CheckedDocuments& documents) {
    std::vector<Finding> findings;
    CheckAtomsAndLinks(documents.vehicle, findings);
    CheckAtomFaces(documents.vehicle, findings);
    CheckBindings(documents, findings);
    CheckDirtTriangles(documents, findings);
    CheckRigidity(documents.vehicle, findings);
    return findings;
}

bool HasErrors(const std::vector<Finding>& findings) {
    // An empty list, or one of warnings alone, gives false.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.level == FindingLevel::ERROR; });
}

}  // namespace gv
