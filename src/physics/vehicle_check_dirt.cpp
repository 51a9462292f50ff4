/*
 * Checks each dirt triangle for an area of exactly zero and, when the texture size is known, for
 * corners beyond the texture. The owning atom is looked up from the runs the atoms hold, and
 * serves only to name the triangle and list the atom in the finding.
 */
#include "physics/vehicle_check.h"

namespace gv {

namespace {

// The atom whose run holds triangle i; -1 when no run does.
int32_t OwnerOf(const VehicleRecord& vehicle, int32_t i) {
    // A run with start 4 and count 3 holds triangles 4, 5 and 6. If runs overlap, the atom with
    // the lowest index is returned.
    for (int32_t atom = 0; atom < vehicle.atomCount; ++atom) {
        const AtomRecord& a = vehicle.atoms[atom];
        if (a.dirtCount > 0 && i >= a.dirtStart && i < a.dirtStart + a.dirtCount) return atom;
    }
    return -1;
}

// The size is widened before the shift so that a large texture cannot overflow. The far edge
// itself still counts as inside: for a size of 256 the limit is 16777216.
bool Outside(Fixed16 value, int size) { return value < 0 || static_cast<int64_t>(value) > (int64_t{size} << 16); }

bool OutsideTexture(const DirtTriangle& t, int width, int height) {
    return Outside(t.s0, width) || Outside(t.s1, width) || Outside(t.s2, width) || Outside(t.t0, height) ||
           Outside(t.t1, height) || Outside(t.t2, height);
}

// The cross product of two edges is twice the signed area, so corners (0, 0), (1, 1), (2, 2) give
// 1 * 2 - 1 * 2 = 0. Widening comes before the subtraction to keep the differences from wrapping.
bool ZeroArea(const DirtTriangle& t) {
    const int64_t ds1 = int64_t{t.s1} - t.s0, dt1 = int64_t{t.t1} - t.t0;
    const int64_t ds2 = int64_t{t.s2} - t.s0, dt2 = int64_t{t.t2} - t.t0;
    return ds1 * dt2 - dt1 * ds2 == 0;
}

}  // namespace

void CheckDirtTriangles(const CheckedDocuments& documents, std::vector<Finding>& findings) {
    const VehicleRecord& vehicle = documents.vehicle;
    const bool hasTexture = documents.textureWidth > 0 && documents.textureHeight > 0;
    for (int32_t i = 0; i < vehicle.dirtTriangleCount; ++i) {
        const DirtTriangle& t = vehicle.dirtTriangles[i];
        const int32_t owner = OwnerOf(vehicle, i);
        std::string name = "dirt triangle " + std::to_string(i);
        if (owner >= 0) name += " (atom " + std::to_string(owner) + ")";
        std::vector<int32_t> atoms;
        if (owner >= 0) atoms.push_back(owner);
        // The two tests are independent, so one triangle can give two findings.
        if (ZeroArea(t))
            findings.push_back({FindingLevel::WARNING, name + " has zero area", atoms, {}, {}, {}, {i}, {}});
        if (hasTexture && OutsideTexture(t, documents.textureWidth, documents.textureHeight))
            findings.push_back({FindingLevel::WARNING,
                                name + " reaches outside the texture (" + std::to_string(documents.textureWidth) +
                                    " x " + std::to_string(documents.textureHeight) + ")",
                                atoms, {}, {}, {}, {i}, {}});
    }
}

}  // namespace gv
