/*
 * Builders and checks shared by tests that work on vehicles. They put small vehicles together in
 * memory, build VHC files byte by byte and provide a folder that lasts as long as its TempDir
 * object. Comparing two records covers the table entries in use and the selection, so a test can
 * copy a vehicle, run a call and show that nothing changed.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "formats/byte_cursor.h"
#include "model/vehicle.h"

namespace gv::test {

// Converts to 16.16 fixed point: F(1.5) is 98304. The cast cuts towards zero, and the scaled value
// must fit Fixed16.
constexpr Fixed16 F(double units) { return static_cast<Fixed16>(units * 65536.0); }

// Atoms and links are numbered in list order. Neither capacity nor link indices are checked here,
// so the lists must fit the tables.
inline std::unique_ptr<VehicleRecord> MakeVehicle(std::initializer_list<Vec3Fix> atoms,
                                                  std::initializer_list<LinkRecord> links = {}) {
    auto vehicle = std::make_unique<VehicleRecord>();
    for (const Vec3Fix& p : atoms) SetAtomPosition(vehicle->atoms[vehicle->atomCount++], p);
    for (const LinkRecord& l : links) vehicle->links[vehicle->linkCount++] = l;
    return vehicle;
}

inline LinkRecord Link(int32_t a, int32_t b, Fixed16 force = NEW_LINK_FORCE) {
    LinkRecord link;
    link.atomA = a;
    link.atomB = b;
    link.force = force;
    return link;
}

// Every table entry in use and the counts, for "nothing changed" checks.
inline bool SameTables(const VehicleRecord& p, const VehicleRecord& q) {
    // Equal counts come first, so an index below p's count is in use in q as well.
    if (p.atomCount != q.atomCount || p.linkCount != q.linkCount || p.atomFaceCount != q.atomFaceCount ||
        p.dirtTriangleCount != q.dirtTriangleCount)
        return false;
    for (int32_t i = 0; i < p.atomCount; ++i)
        if (!(p.atoms[i] == q.atoms[i])) return false;
    for (int32_t i = 0; i < p.linkCount; ++i)
        if (!(p.links[i] == q.links[i])) return false;
    for (int32_t i = 0; i < p.atomFaceCount; ++i)
        if (!(p.atomFaces[i] == q.atomFaces[i])) return false;
    for (int32_t i = 0; i < p.dirtTriangleCount; ++i)
        if (!(p.dirtTriangles[i] == q.dirtTriangles[i])) return false;
    return p.currentAtom == q.currentAtom && p.currentLink == q.currentLink &&
           p.currentAtomFace == q.currentAtomFace && p.currentDirtTriangle == q.currentDirtTriangle &&
           p.dirtCorner == q.dirtCorner;
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("gv_vehicle_" + name + std::to_string(::getpid()))) {
        // The process id separates test programs that run at once; clearing the folder removes
        // leftovers from an earlier process with the same id. Two live objects with the same name
        // in one process would share a folder.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// A VHC file: atoms in file order (x, z, -y), links with file forces, polygon
// bytes as given.
struct VhcAtom {
    int32_t first, second, third;
    uint32_t flags = 0;
    int32_t radius = 0;
};
struct VhcLink {
    int32_t a, b, length, force, min, max;
};

inline std::vector<uint8_t> MakeVhc(const std::vector<VhcAtom>& atoms, const std::vector<VhcLink>& links,
                                    const std::vector<uint8_t>& polygons) {
    ByteWriter w;
    for (int i = 0; i < 16; ++i) w.U8(0xEE);
    const uint32_t atomOffset = 28;
    // A count takes 4 bytes, an atom 32 and a link 28. With 2 atoms and 1 link, links start at 28
    // + 4 + 64 = 96 and polygons at 96 + 4 + 28 = 128. The writes below must keep this order and
    // these sizes.
    const uint32_t linkOffset = atomOffset + 4 + 32 * uint32_t(atoms.size());
    const uint32_t polygonOffset = linkOffset + 4 + 28 * uint32_t(links.size());
    w.U32(atomOffset);
    w.U32(linkOffset);
    w.U32(polygonOffset);
    w.U32(uint32_t(atoms.size()));
    for (const VhcAtom& a : atoms) {
        // 111, 222 and 333, like 999 in a link, fill words that have no field here; a reader that
        // took one would give a value that stands out.
        for (int32_t v : {a.first, a.second, a.third, 111, 222, 333}) w.I32(v);
        w.U32(a.flags);
        w.I32(a.radius);
    }
    w.U32(uint32_t(links.size()));
    for (const VhcLink& l : links)
        for (int32_t v : {l.a, l.b, l.length, 999, l.force, l.min, l.max}) w.I32(v);
    w.Bytes(polygons);
    return w.bytes;
}

}  // namespace gv::test
