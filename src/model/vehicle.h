#pragma once
#include <array>
#include <cstdint>

#include "model/fixed.h"
#include "model/messages.h"

namespace gv {

inline constexpr int MAX_ATOMS = 200;
inline constexpr int MAX_LINKS = 500;
inline constexpr int MAX_ATOM_FACES = 100;
inline constexpr int MAX_DIRT_TRIANGLES = 100;

// Atom flag bits: 0-2 the wheel number, then the check boxes of the atom
// dialog; bits 9-31 are carried unchanged.
inline constexpr uint32_t ATOM_WHEEL_NUMBER_MASK = 7;
inline constexpr uint32_t ATOM_WHEEL = 1u << 3;
inline constexpr uint32_t ATOM_WING = 1u << 4;
inline constexpr uint32_t ATOM_ROTOR = 1u << 5;
inline constexpr uint32_t ATOM_FLAG1 = 1u << 6;
inline constexpr uint32_t ATOM_FLAG2 = 1u << 7;
inline constexpr uint32_t ATOM_FLAG3 = 1u << 8;

// The force of a new link: 16.0, rigid.
inline constexpr Fixed16 NEW_LINK_FORCE = 0x100000;

struct AtomRecord {
    Fixed16 x = 0, y = 0, z = 0;
    Fixed16 radius = 0;
    uint32_t flags = 0;
    // The run [dirtStart, dirtStart + dirtCount) of the dirt-triangle table;
    // dirtStart means nothing while dirtCount is 0.
    int32_t dirtStart = 0;
    int32_t dirtCount = 0;
    friend bool operator==(const AtomRecord&, const AtomRecord&) = default;
};

struct LinkRecord {
    int32_t atomA = 0, atomB = 0;
    Fixed16 length = 0;
    Fixed16 force = 0;  // the class: rigid >= 1.0, spring below (not 0), or exactly 0
    Fixed16 min = 0, max = 0;
    friend bool operator==(const LinkRecord&, const LinkRecord&) = default;
};

// Three atoms; their order fixes the frame of the vertices bound to the face.
struct AtomFace {
    int32_t a = 0, b = 0, c = 0;
    friend bool operator==(const AtomFace&, const AtomFace&) = default;
};

// Corners in texture pixels, Fixed16.
struct DirtTriangle {
    Fixed16 s0 = 0, t0 = 0, s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    friend bool operator==(const DirtTriangle&, const DirtTriangle&) = default;
};

// The vehicle document: four dense tables (entries 0..count-1 valid) and the
// selection indices. The relative vertices live with the object.
struct VehicleRecord {
    int32_t atomCount = 0;
    std::array<AtomRecord, MAX_ATOMS> atoms{};
    int32_t linkCount = 0;
    std::array<LinkRecord, MAX_LINKS> links{};
    int32_t atomFaceCount = 0;
    std::array<AtomFace, MAX_ATOM_FACES> atomFaces{};
    int32_t dirtTriangleCount = 0;
    std::array<DirtTriangle, MAX_DIRT_TRIANGLES> dirtTriangles{};

    int32_t currentAtom = 0;
    int32_t currentLink = 0;
    int32_t currentAtomFace = 0;
    // -1 while no dirt triangle is picked and no corner is dragged.
    int32_t currentDirtTriangle = -1;
    int32_t dirtCorner = -1;
};

constexpr bool IsRigidLink(const LinkRecord& link) { return link.force >= FIXED_ONE; }
constexpr bool IsSpringLink(const LinkRecord& link) { return link.force < FIXED_ONE && link.force != 0; }
constexpr bool IsZeroForceLink(const LinkRecord& link) { return link.force == 0; }

constexpr bool IsAtomIndex(const VehicleRecord& vehicle, int32_t index) {
    return index >= 0 && index < vehicle.atomCount;
}
constexpr bool HasCurrentAtom(const VehicleRecord& v) { return IsAtomIndex(v, v.currentAtom); }
constexpr bool HasCurrentLink(const VehicleRecord& v) {
    return v.currentLink >= 0 && v.currentLink < v.linkCount;
}

Vec3Fix AtomPosition(const AtomRecord& atom);
void SetAtomPosition(AtomRecord& atom, const Vec3Fix& p);

// Empties the four tables; records and selection indices stay.
void NewVehicle(VehicleRecord& vehicle);

// Appends a link of force 16.0 (length, min and max 0 until normalised) and
// makes it current. At the capacity: "Too many links (limit 500).", false.
bool AddLink(VehicleRecord& vehicle, int32_t atomA, int32_t atomB, Messages& messages);

// Replaces link `index` by the last one; an index outside the table does nothing.
void RemoveLink(VehicleRecord& vehicle, int32_t index);

// Appends the atom face (a, b, c) and makes it current (the Faces tool). At
// the capacity: "Too many atom faces (limit 100).", false.
bool AddAtomFace(VehicleRecord& vehicle, int32_t a, int32_t b, int32_t c, Messages& messages);

}  // namespace gv
