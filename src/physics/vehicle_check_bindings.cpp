/*
 * Checks the atom faces of a vehicle and the object vertices bound to them. Each face is tested
 * for three present, distinct atoms that give a usable frame; each binding is then matched to a
 * face by its atoms and measured against it. A last pass gathers the vertices that no binding
 * names into a single warning. The tests run from the most basic fault onward, so a face or
 * binding yields at most one finding, and later tests can rely on what the earlier ones ruled out.
 */
#include <algorithm>
#include <cstdlib>

#include "physics/vehicle_check.h"
#include "physics/vehicle_check_geometry.h"
#include "physics/vehicle_check_text.h"
#include "vehicle/binding.h"

namespace gv {

namespace {

// A bound vertex this many face sizes (the longest edge) away from its face
// most likely follows the wrong face.
constexpr double FAR_FACE_SIZES = 2.0;

std::string FaceName(int32_t face) { return "atom face " + std::to_string(face); }

// Both triples are sorted as copies, so corner order does not matter: 3, 1, 2 matches 1, 2, 3.
// Repeats still count, so 1, 1, 2 does not match 1, 2, 2.
bool SameTriple(const RelativeVertex& r, const AtomFace& f) {
    int32_t p[3] = {r.a, r.b, r.c}, q[3] = {f.a, f.b, f.c};
    std::sort(p, p + 3);
    std::sort(q, q + 3);
    return std::equal(p, p + 3, q);
}

void CheckAtomFace(const VehicleRecord& vehicle, int32_t i, std::vector<Finding>& findings) {
    const AtomFace& face = vehicle.atomFaces[i];
    // The braces fill the members of Finding in their declared order, so the index must stay in
    // the fifth place to land in atomFaces.
    Finding finding{FindingLevel::ERROR, {}, {}, {}, {i}, {}, {}, {}};
    for (int32_t atom : {face.a, face.b, face.c})
        if (IsAtomIndex(vehicle, atom)) finding.atoms.push_back(atom);
    std::sort(finding.atoms.begin(), finding.atoms.end());
    finding.atoms.erase(std::unique(finding.atoms.begin(), finding.atoms.end()), finding.atoms.end());
    // The frame is made only after the atoms are known to exist and to differ. In the repeat
    // message, when a and b differ the repeated atom must be c: for 3, 5, 5 it names 5.
    if (!NamesAtoms(vehicle, face.a, face.b, face.c))
        finding.text = FaceName(i) + " names a missing atom";
    else if (face.a == face.b || face.b == face.c || face.a == face.c)
        finding.text = FaceName(i) + " names atom " + std::to_string(face.a == face.b ? face.a : face.c) + " twice";
    else if (!MakeBindingFrame(vehicle, face.a, face.b, face.c).invertible)
        finding.text = FaceName(i) + " has its three atoms on a line, so it gives no frame to bind vertices to";
    // An empty text is the sign that no test failed, and the prepared finding is then dropped.
    if (!finding.text.empty()) findings.push_back(std::move(finding));
}

std::string BoundName(const RelativeVertex& r, int32_t i) {
    return "relative vertex " + std::to_string(i) + " (vertex " + std::to_string(r.vertex) + ")";
}

// Bound to a face of the vehicle, and near enough to it.
void CheckBinding(const CheckedDocuments& documents, int32_t i, std::vector<Finding>& findings) {
    const VehicleRecord& vehicle = documents.vehicle;
    const RelativeVertex& r = documents.object.relativeVertices[i];
    Finding finding{FindingLevel::ERROR, {}, {}, {}, {}, {i}, {}, {}};
    const bool hasVertex = r.vertex >= 0 && static_cast<uint32_t>(r.vertex) < documents.object.vertexCount;
    if (hasVertex) finding.vertices.push_back(r.vertex);
    // Only the first atomFaceCount entries of the table are searched. If several faces share the
    // same atoms, the first one is reported.
    const auto face = std::find_if(vehicle.atomFaces.begin(), vehicle.atomFaces.begin() + vehicle.atomFaceCount,
                                   [&](const AtomFace& f) { return SameTriple(r, f); });
    if (face != vehicle.atomFaces.begin() + vehicle.atomFaceCount)
        finding.atomFaces.push_back(static_cast<int32_t>(face - vehicle.atomFaces.begin()));
    // This comes first because the distance branch below indexes the object's vertices with
    // r.vertex. A matching face is not enough for that branch either, as the face itself may name
    // a missing atom.
    if (!hasVertex) {
        finding.text = BoundName(r, i) + " names a vertex the object does not have";
    } else if (finding.atomFaces.empty() || !NamesAtoms(vehicle, r.a, r.b, r.c)) {
        finding.text = BoundName(r, i) + " is bound to atoms " + std::to_string(r.a) + ", " + std::to_string(r.b) +
                       " and " + std::to_string(r.c) + ", which make no atom face of the vehicle";
    } else {
        const Eigen::Vector3d a = AtomPoint(vehicle, r.a), b = AtomPoint(vehicle, r.b), c = AtomPoint(vehicle, r.c);
        const double size = std::max({(b - a).norm(), (c - b).norm(), (a - c).norm()});
        const Vertex& v = documents.object.vertices[r.vertex];
        const double distance = DistanceToTriangle(UnitPoint({v.x, v.y, v.z}), a, b, c);
        // A size of zero would leave the ratio undefined, so such a face is passed over here. With
        // a longest edge of 1.5, a vertex up to 3.0 away is accepted, while one at 4.5 is reported
        // as 3 face sizes away.
        if (size == 0 || distance <= FAR_FACE_SIZES * size) return;
        // The finding was prepared as an error; distance alone only earns a warning.
        finding.level = FindingLevel::WARNING;
        finding.text = BoundName(r, i) + " is " + RatioText(distance / size) + " face sizes away from " +
                       FaceName(finding.atomFaces[0]);
    }
    for (int32_t atom : {r.a, r.b, r.c})
        if (IsAtomIndex(vehicle, atom)) finding.atoms.push_back(atom);
    std::sort(finding.atoms.begin(), finding.atoms.end());
    finding.atoms.erase(std::unique(finding.atoms.begin(), finding.atoms.end()), finding.atoms.end());
    findings.push_back(std::move(finding));
}

// Vertices that stay behind when the body moves, once some of the object follows it.
void CheckUnbound(const ObjectRecord& object, std::vector<Finding>& findings) {
    // An object with no bindings at all is not reported, since none of its vertices would be left
    // behind by others.
    if (object.relativeVertexCount == 0) return;
    std::vector<uint8_t> bound(object.vertexCount, 0);
    for (int i = 0; i < object.relativeVertexCount; ++i) {
        const int32_t v = object.relativeVertices[i].vertex;
        // Bindings to a vertex out of range are skipped here because CheckBinding reports them;
        // several bindings of one vertex just set the same mark again.
        if (v >= 0 && static_cast<uint32_t>(v) < object.vertexCount) bound[v] = 1;
    }
    Finding finding{FindingLevel::WARNING, {}, {}, {}, {}, {}, {}, {}};
    for (uint32_t v = 0; v < object.vertexCount; ++v)
        if (!bound[v]) finding.vertices.push_back(static_cast<int32_t>(v));
    if (finding.vertices.empty()) return;
    const bool one = finding.vertices.size() == 1;
    finding.text = NamedList("object vertex", "object vertices", finding.vertices) + (one ? " follows" : " follow") +
                   " no atom face while others do: " + (one ? "it stays" : "they stay") +
                   " behind when the body moves";
    findings.push_back(std::move(finding));
}

}  // namespace

void CheckAtomFaces(const VehicleRecord& vehicle, std::vector<Finding>& findings) {
    for (int32_t i = 0; i < vehicle.atomFaceCount; ++i) CheckAtomFace(vehicle, i, findings);
}

void CheckBindings(const CheckedDocuments& documents, std::vector<Finding>& findings) {
    for (int32_t i = 0; i < documents.object.relativeVertexCount; ++i) CheckBinding(documents, i, findings);
    CheckUnbound(documents.object, findings);
}

}  // namespace gv
