#include "vehicle/vhx_format.h"

#include "formats/byte_cursor.h"
#include "formats/scrambler.h"

namespace gv {

namespace {

constexpr size_t ATOM_BYTES = 20;
constexpr size_t LINK_BYTES = 24;

bool ReadCount(ByteCursor& cursor, int32_t limit, size_t recordBytes, int32_t& count) {
    return cursor.ReadI32(count) && count >= 0 && count <= limit &&
           size_t(count) * recordBytes <= cursor.Remaining();
}

bool ParsePayload(std::span<const uint8_t> payload, VehicleRecord& vehicle) {
    ByteCursor cursor(payload);
    if (!ReadCount(cursor, MAX_ATOMS, ATOM_BYTES, vehicle.atomCount)) return false;
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        AtomRecord atom;
        cursor.ReadI32(atom.x);
        cursor.ReadI32(atom.y);
        cursor.ReadI32(atom.z);
        cursor.ReadI32(atom.radius);
        cursor.ReadU32(atom.flags);
        vehicle.atoms[i] = atom;
    }
    if (!ReadCount(cursor, MAX_LINKS, LINK_BYTES, vehicle.linkCount)) return false;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        LinkRecord& link = vehicle.links[i];
        for (int32_t* field : {&link.atomA, &link.atomB, &link.force, &link.length, &link.min, &link.max})
            cursor.ReadI32(*field);
        if (!IsAtomIndex(vehicle, link.atomA) || !IsAtomIndex(vehicle, link.atomB)) return false;
    }
    return true;
}

}  // namespace

bool ReadVhx(std::span<const uint8_t> bytes, VehicleRecord& vehicle) {
    ByteCursor cursor(bytes);
    uint8_t magic[3] = {};
    uint8_t tag = 0;
    int32_t size = 0;
    if (!cursor.ReadBytes(magic) || magic[0] != 'V' || magic[1] != 'H' || magic[2] != 'X' ||
        !cursor.ReadU8(tag) || !cursor.ReadI32(size))
        return false;
    if (size < 0 || size_t(size) > cursor.Remaining()) return false;
    std::vector<uint8_t> payload(cursor.Rest().begin(), cursor.Rest().begin() + size);
    if (tag == VHX_SCRAMBLED) ScramblePayload(payload);

    VehicleRecord scratch = vehicle;
    NewVehicle(scratch);
    if (!ParsePayload(payload, scratch)) return false;
    vehicle = scratch;
    return true;
}

std::vector<uint8_t> EncodeVhx(const VehicleRecord& vehicle, uint8_t scrambleTag) {
    ByteWriter payload;
    payload.I32(vehicle.atomCount);
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& a = vehicle.atoms[i];
        for (int32_t word : {a.x, a.y, a.z, a.radius}) payload.I32(word);
        payload.U32(a.flags);
    }
    payload.I32(vehicle.linkCount);
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& l = vehicle.links[i];
        for (int32_t word : {l.atomA, l.atomB, l.force, l.length, l.min, l.max}) payload.I32(word);
    }
    if (scrambleTag == VHX_SCRAMBLED) ScramblePayload(payload.bytes);

    ByteWriter file;
    file.Text("VHX");
    file.U8(scrambleTag);
    file.U32(static_cast<uint32_t>(payload.bytes.size()));
    file.Bytes(payload.bytes);
    return file.bytes;
}

}  // namespace gv
