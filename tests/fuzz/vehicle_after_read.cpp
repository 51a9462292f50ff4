/*
 * Round-trips a vehicle through VHX and then VHD and aborts on the first difference. Both passes
 * share one static record, which NewVehicle resets before each, so nothing read in the VHX pass
 * can stand in for something the VHD pass lost. The VHX pass reads the main file first and then
 * the two side files into the same record.
 */
#include "vehicle_after_read.h"

#include <algorithm>
#include <memory>

#include "fuzz_require.h"
#include "vehicle/vhd_format.h"
#include "vehicle/vhx_format.h"
#include "vehicle/vhx_side_files.h"

namespace gv::fuzz {

namespace {

// Leaves out dirtStart and dirtCount, which SameDirtRuns compares.
bool SameAtom(const AtomRecord& a, const AtomRecord& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.radius == b.radius && a.flags == b.flags;
}

// The counts are compared first, so the element comparison runs only over entries both records
// use.
bool SameAtoms(const VehicleRecord& a, const VehicleRecord& b) {
    return a.atomCount == b.atomCount && std::equal(a.atoms.begin(), a.atoms.begin() + a.atomCount, b.atoms.begin(), SameAtom);
}

bool SameLinkEnds(const VehicleRecord& a, const VehicleRecord& b) {
    const auto sameEnds = [](const LinkRecord& x, const LinkRecord& y) { return x.atomA == y.atomA && x.atomB == y.atomB; };
    return a.linkCount == b.linkCount && std::equal(a.links.begin(), a.links.begin() + a.linkCount, b.links.begin(), sameEnds);
}

// Each atom's run of dirt triangles, wherever it sits in the table.
bool SameDirtRuns(const VehicleRecord& a, const VehicleRecord& b) {
    if (a.dirtTriangleCount != b.dirtTriangleCount) return false;
    // Indexes both records by a's atomCount, so SameAtoms must have passed before. A run of 3
    // triangles starting at 0 in one table equals a run of 3 starting at 6 in the other if the
    // triangles match in order.
    for (int32_t i = 0; i < a.atomCount; ++i) {
        const AtomRecord &x = a.atoms[i], &y = b.atoms[i];
        if (x.dirtCount != y.dirtCount ||
            !std::equal(a.dirtTriangles.begin() + x.dirtStart, a.dirtTriangles.begin() + x.dirtStart + x.dirtCount,
                        b.dirtTriangles.begin() + y.dirtStart))
            return false;
    }
    return true;
}

bool Clean(const SideFileRead& read) { return !read.damaged && !read.tooMany; }

void RequireVhxReadBack(const VehicleRecord& vehicle, VehicleRecord& back) {
    const std::vector<uint8_t> saved = EncodeVhx(vehicle);
    Require(bool(ReadVhx(saved, back)));
    Require(SameAtoms(vehicle, back) && SameLinkEnds(vehicle, back));
    Require(std::equal(vehicle.links.begin(), vehicle.links.begin() + vehicle.linkCount, back.links.begin()));
    Require(Clean(ReadDirtSideFile(EncodeDirtSideFile(vehicle), back)) && SameDirtRuns(vehicle, back));
    Require(Clean(ReadAtomFaceSideFile(EncodeAtomFaceSideFile(vehicle), back)));
    // With both ends given for both ranges, std::equal also fails when the numbers of faces
    // differ.
    Require(std::equal(vehicle.atomFaces.begin(), vehicle.atomFaces.begin() + vehicle.atomFaceCount,
                       back.atomFaces.begin(), back.atomFaces.begin() + back.atomFaceCount));
}

// VHD measures a link of force 1.0 again; every other link comes back whole.
void RequireVhdReadBack(const VehicleRecord& vehicle, VehicleRecord& back) {
    const std::string saved = EncodeVhd(vehicle);
    Require(bool(ReadVhd({reinterpret_cast<const uint8_t*>(saved.data()), saved.size()}, back)));
    Require(SameAtoms(vehicle, back) && SameLinkEnds(vehicle, back));
    for (int32_t i = 0; i < vehicle.linkCount; ++i)
        Require(vehicle.links[i].force == FIXED_ONE || vehicle.links[i] == back.links[i]);
}

}  // namespace

void SaveVehicleAndReadBack(const VehicleRecord& vehicle) {
    static const auto back = std::make_unique<VehicleRecord>();
    NewVehicle(*back);
    RequireVhxReadBack(vehicle, *back);
    NewVehicle(*back);
    RequireVhdReadBack(vehicle, *back);
}

}  // namespace gv::fuzz
