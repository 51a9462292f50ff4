/*
 * Decodes VHC bytes either into a vehicle's atom and link tables or into extra vertices and
 * triangles of an object. Both routes first read the three section offsets and then seek to the
 * sections they need. A section's count is checked against the bytes left before its records are
 * read, so the fixed-size record loops can ignore the results of their single reads. Links and
 * polygons refer to atoms by index, so the atoms have to come first. The vehicle route fills a
 * scratch copy and assigns it at the end, while the object route appends straight to the caller's
 * record.
 */
#include "vehicle/vhc_format.h"

#include <vector>

#include "formats/byte_cursor.h"
#include "model/message_texts.h"
#include "model/object_append.h"
#include "vehicle/vehicle_read.h"

namespace gv {

namespace {

// Three 32-bit offsets follow one another from here: atoms at 16, links at 20, polygons at 24.
constexpr size_t ATOM_OFFSET_FIELD = 16;
// 12 bytes of position, 12 skipped, 4 of flags and 4 of radius; the reads and skips in both atom
// loops must add up to this.
constexpr size_t ATOM_BYTES = 32;
// Seven 32-bit fields, of which ReadLinks skips the fourth.
constexpr size_t LINK_BYTES = 28;
constexpr uint8_t POLYGON_PLAIN = 0;
constexpr uint8_t POLYGON_PLAIN_ALT = 4;
constexpr uint8_t POLYGON_TEXTURED = 8;
constexpr uint32_t VHC_MATERIAL = 0xFFFFFF;
// Texture pixels in 16.16 become texture points of 16384 per 256 pixels.
constexpr int ST_SHIFT = 10;

struct Sections {
    uint32_t atoms = 0, links = 0, polygons = 0;
};

bool ReadSections(ByteCursor& cursor, Sections& out) {
    return cursor.Seek(ATOM_OFFSET_FIELD) && cursor.ReadU32(out.atoms) && cursor.ReadU32(out.links) &&
           cursor.ReadU32(out.polygons);
}

// Seeks to a section and reads its count, which must not be negative and must
// fit the rest of the data in records of `recordBytes`.
bool ReadSectionCount(ByteCursor& cursor, uint32_t offset, size_t recordBytes, int32_t& count) {
    // Remaining() is taken after the count has been read, so it covers the records alone: 3 atoms
    // need 96 bytes. The sign is tested before the cast, because a negative count would turn into
    // a huge size_t.
    if (!cursor.Seek(offset) || !cursor.ReadI32(count)) return false;
    return count >= 0 && size_t(count) * recordBytes <= cursor.Remaining();
}

// The same for a table of the vehicle, which must then hold them.
VehicleRead ReadTableCount(ByteCursor& cursor, uint32_t offset, int32_t limit, const char* tooMany,
                           size_t recordBytes, int32_t& count) {
    // Damage is tested before capacity, so a count that exceeds both the data and the table is
    // reported as a bad file.
    if (!ReadSectionCount(cursor, offset, recordBytes, count)) return BAD_VEHICLE_FILE;
    return count <= limit ? VEHICLE_READ : VehicleRead{tooMany};
}

// The file stores (x, z, -y); negation wraps like the game's integers.
bool ReadAtomPosition(ByteCursor& cursor, Vec3Fix& p) {
    int32_t first, second, third;
    if (!cursor.ReadI32(first) || !cursor.ReadI32(second) || !cursor.ReadI32(third)) return false;
    // File values (1, 2, 3) become x = 1, y = -3, z = 2.
    p = {first, WrapSub(0, third), second};
    return true;
}

VehicleRead ReadAtoms(ByteCursor& cursor, uint32_t offset, VehicleRecord& vehicle) {
    if (auto read = ReadTableCount(cursor, offset, MAX_ATOMS, text::TOO_MANY_ATOMS, ATOM_BYTES, vehicle.atomCount);
        !read)
        return read;
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        AtomRecord atom;
        Vec3Fix p;
        // The result can be ignored because ReadTableCount has shown that the data holds every
        // record.
        ReadAtomPosition(cursor, p);
        SetAtomPosition(atom, p);
        // Passes over the bytes between position and flags; without it the later records would be
        // read out of step.
        cursor.Skip(12);
        cursor.ReadU32(atom.flags);
        cursor.ReadI32(atom.radius);
        vehicle.atoms[i] = atom;
    }
    return VEHICLE_READ;
}

// Halved, except that 1.0 stays 1.0.
Fixed16 LinkForce(int32_t fileForce) { return fileForce == FIXED_ONE ? fileForce : fileForce >> 1; }

VehicleRead ReadLinks(ByteCursor& cursor, uint32_t offset, VehicleRecord& vehicle) {
    if (auto read = ReadTableCount(cursor, offset, MAX_LINKS, text::TOO_MANY_LINKS, LINK_BYTES, vehicle.linkCount);
        !read)
        return read;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        LinkRecord& link = vehicle.links[i];
        int32_t force = 0;
        cursor.ReadI32(link.atomA);
        cursor.ReadI32(link.atomB);
        cursor.ReadI32(link.length);
        cursor.Skip(4);
        cursor.ReadI32(force);
        cursor.ReadI32(link.min);
        cursor.ReadI32(link.max);
        // A file force of 3000 is stored as 1500, while FIXED_ONE is kept whole.
        link.force = LinkForce(force);
        // Relies on ReadAtoms having set the atom count of this vehicle already.
        if (!IsAtomIndex(vehicle, link.atomA) || !IsAtomIndex(vehicle, link.atomB)) return BAD_VEHICLE_FILE;
    }
    return VEHICLE_READ;
}

// The upper 31 bits of value are the atom index, and bit 0 is a flag that ReadPolygons tests on
// the first corner. s and t stay 0 for the untextured types.
struct Corner {
    int32_t value = 0, s = 0, t = 0;
};

// One polygon record after its type byte; false when it runs past the data.
bool ReadCorners(ByteCursor& cursor, uint8_t type, std::vector<Corner>& corners) {
    uint8_t count = 0;
    if (!cursor.ReadU8(count)) return false;
    // The vector is reused from polygon to polygon; assigning fresh corners keeps the texture
    // points of an earlier polygon out of an untextured one.
    corners.assign(count, Corner{});
    if (type != POLYGON_TEXTURED) {
        if (!cursor.Skip(4)) return false;
        for (Corner& c : corners)
            if (!cursor.ReadI32(c.value)) return false;
        return true;
    }
    for (Corner& c : corners)
        if (!cursor.ReadI32(c.value) || !cursor.ReadI32(c.s) || !cursor.ReadI32(c.t)) return false;
    return true;
}

// Turns one polygon into triangles that share its first corner. Every corner is checked before the
// first triangle is appended, so a polygon naming a missing atom adds nothing.
bool AppendFan(ObjectRecord& object, size_t& end, const std::vector<Corner>& corners, uint32_t firstVertex,
               int32_t atomCount) {
    for (const Corner& c : corners)
        if ((c.value >> 1) < 0 || (c.value >> 1) >= atomCount) return false;
    for (size_t k = 2; k < corners.size(); ++k) {
        // The last two corners are swapped, which reverses the file's winding: corners 0 1 2 3
        // give the triangles 0 2 1 and 0 3 2.
        const Corner* order[3] = {&corners[0], &corners[k], &corners[k - 1]};
        // Word 0 is the face type, word 1 the material, words 2 to 4 the vertices and words 5 to
        // 10 the three s, t pairs.
        uint32_t record[11] = {FACE_TRIANGLE, VHC_MATERIAL};
        for (int i = 0; i < 3; ++i) {
            // With firstVertex 100, a value of 6 names atom 3 and so vertex 103.
            record[2 + i] = firstVertex + uint32_t(order[i]->value >> 1);
            // 64 pixels are 4194304 in 16.16, and the shift by 10 leaves 4096.
            record[5 + 2 * i] = uint32_t(order[i]->s >> ST_SHIFT);
            record[6 + 2 * i] = uint32_t(order[i]->t >> ST_SHIFT);
        }
        if (!AppendFaceRecord(object, end, record)) return false;
    }
    return true;
}

bool ReadPolygons(ByteCursor& cursor, ObjectRecord& object, size_t& end, uint32_t firstVertex,
                  int32_t atomCount) {
    std::vector<Corner> corners;
    uint8_t type = 0;
    // The section has no count: polygons are read until no type byte is left. Bytes after the last
    // polygon would therefore be taken for further polygons.
    while (cursor.ReadU8(type)) {
        if (type != POLYGON_PLAIN && type != POLYGON_PLAIN_ALT && type != POLYGON_TEXTURED) return false;
        if (!ReadCorners(cursor, type, corners)) return false;
        // Tested after the corners are read, so that the cursor already stands at the next
        // polygon. The size test comes first because an empty polygon has no corner 0. A skipped
        // polygon's atom indices are not checked.
        const bool skipped = corners.size() < 3 || (corners[0].value & 1) != 0;
        if (!skipped && !AppendFan(object, end, corners, firstVertex, atomCount)) return false;
    }
    return true;
}

}  // namespace

VehicleRead ReadVhc(std::span<const uint8_t> bytes, VehicleRecord& vehicle) {
    ByteCursor cursor(bytes);
    Sections sections;
    if (!ReadSections(cursor, sections)) return BAD_VEHICLE_FILE;
    // Reading writes counts and records before it knows whether the rest is good, so it works on a
    // copy and a failure leaves the caller's vehicle alone.
    VehicleRecord scratch = vehicle;
    NewVehicle(scratch);
    if (auto read = ReadAtoms(cursor, sections.atoms, scratch); !read) return read;
    if (auto read = ReadLinks(cursor, sections.links, scratch); !read) return read;
    for (int32_t i = 0; i < scratch.atomCount; ++i) scratch.atoms[i].dirtCount = 0;
    scratch.currentLink = 0;
    scratch.currentAtom = 0;
    scratch.currentDirtTriangle = -1;
    scratch.dirtCorner = -1;
    vehicle = scratch;
    return VEHICLE_READ;
}

bool ReadVhcObject(std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
    ByteCursor cursor(bytes);
    Sections sections;
    int32_t count = 0;
    if (!ReadSections(cursor, sections)) return false;
    // The object may already hold vertices, so the file's atoms must fit in what is left of the
    // table.
    const int32_t room = MAX_VERTICES - int32_t(object.vertexCount);
    if (!ReadSectionCount(cursor, sections.atoms, ATOM_BYTES, count) || count > room) return false;
    // Taken before the loop appends, since polygon corners count from the file's first atom and
    // not from the object's first vertex.
    const uint32_t firstVertex = object.vertexCount;
    for (int32_t i = 0; i < count; ++i) {
        Vertex v;
        Vec3Fix p;
        ReadAtomPosition(cursor, p);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        cursor.Skip(ATOM_BYTES - 12);
        AppendVertex(object, v);
    }
    // The result marks where the existing face records end; AppendFan moves this position on as it
    // adds triangles.
    auto end = countFaces(object, messages);
    if (!end || !cursor.Seek(sections.polygons)) return false;
    return ReadPolygons(cursor, object, *end, firstVertex, count);
}

const ObjectFormat& VhcObjectFormat() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const ObjectFormat format{ReadVhcObject, MAX_VHC_BYTES, text::CANNOT_LOAD_FILE, nullptr};
    return format;
}

}  // namespace gv
