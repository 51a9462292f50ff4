#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/object.h"
#include "model/vehicle.h"

namespace gv {

enum class FindingLevel { ERROR, WARNING };

// One thing the structure check found, with the items it concerns (indices in
// their tables, ascending), so that the editor can make them current.
struct Finding {
    FindingLevel level = FindingLevel::WARNING;
    std::string text;
    std::vector<int32_t> atoms, links, atomFaces, relativeVertices, dirtTriangles, vertices;
};

// What the check reads beside the vehicle: the object with its relative
// vertices, and the texture's size in pixels (0 when there is no texture to
// hold the dirt triangles against).
struct CheckedDocuments {
    const VehicleRecord& vehicle;
    const ObjectRecord& object;
    int textureWidth = 0, textureHeight = 0;
};

// Every finding: the links and atoms first, then the atom faces, bindings and
// dirt triangles, then the floppy parts. Changes nothing.
std::vector<Finding> CheckVehicle(const CheckedDocuments& documents);

bool HasErrors(const std::vector<Finding>& findings);

// The groups of findings, each appended to `findings`.
void CheckAtomsAndLinks(const VehicleRecord& vehicle, std::vector<Finding>& findings);
void CheckAtomFaces(const VehicleRecord& vehicle, std::vector<Finding>& findings);
void CheckBindings(const CheckedDocuments& documents, std::vector<Finding>& findings);
void CheckDirtTriangles(const CheckedDocuments& documents, std::vector<Finding>& findings);
void CheckRigidity(const VehicleRecord& vehicle, std::vector<Finding>& findings);

}  // namespace gv
