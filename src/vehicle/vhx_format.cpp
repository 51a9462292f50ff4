/*
 * Converts a vehicle's atoms and links from and to a small header followed by a binary payload.
 * Reading checks the header, copies the payload, unscrambles it if the tag asks for it, and parses
 * it into a scratch vehicle that is assigned on success. Writing builds the payload first, because
 * its size and scrambled bytes go behind the header. ParsePayload and EncodeVhx must keep the same
 * field order.
 */
#include "vehicle/vhx_format.h"

#include "formats/byte_cursor.h"
#include "formats/scrambler.h"
#include "vehicle/vehicle_read.h"

namespace gv {

namespace {

// Five 32-bit fields; the size check in ReadCount depends on this matching the atom loop.
constexpr size_t ATOM_BYTES = 20;
// Six 32-bit fields, read without gaps.
constexpr size_t LINK_BYTES = 24;

// A count whose records the payload holds, and then one within the table.
VehicleRead ReadCount(ByteCursor& cursor, int32_t limit, const char* tooMany, size_t recordBytes,
                      int32_t& count) {
    if (!cursor.ReadI32(count) || count < 0 || size_t(count) * recordBytes > cursor.Remaining())
        return BAD_VEHICLE_FILE;
    return count <= limit ? VEHICLE_READ : VehicleRead{tooMany};
}

// Writes into the given vehicle as it goes and may stop halfway, so the caller passes a scratch
// copy.
VehicleRead ParsePayload(std::span<const uint8_t> payload, VehicleRecord& vehicle) {
    ByteCursor cursor(payload);
    if (auto read = ReadCount(cursor, MAX_ATOMS, text::TOO_MANY_ATOMS, ATOM_BYTES, vehicle.atomCount); !read)
        return read;
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        // A fresh record gives the fields that the file does not carry their default values.
        AtomRecord atom;
        cursor.ReadI32(atom.x);
        cursor.ReadI32(atom.y);
        cursor.ReadI32(atom.z);
        cursor.ReadI32(atom.radius);
        cursor.ReadU32(atom.flags);
        vehicle.atoms[i] = atom;
    }
    if (auto read = ReadCount(cursor, MAX_LINKS, text::TOO_MANY_LINKS, LINK_BYTES, vehicle.linkCount); !read)
        return read;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        LinkRecord& link = vehicle.links[i];
        // The results are ignored because ReadCount has already found room for all the records.
        // The list fixes the file's field order.
        for (int32_t* field : {&link.atomA, &link.atomB, &link.force, &link.length, &link.min, &link.max})
            cursor.ReadI32(*field);
        if (!IsAtomIndex(vehicle, link.atomA) || !IsAtomIndex(vehicle, link.atomB)) return BAD_VEHICLE_FILE;
    }
    return VEHICLE_READ;
}

}  // namespace

VehicleRead ReadVhx(std::span<const uint8_t> bytes, VehicleRecord& vehicle) {
    ByteCursor cursor(bytes);
    uint8_t magic[3] = {};
    uint8_t tag = 0;
    int32_t size = 0;
    if (!cursor.ReadBytes(magic) || magic[0] != 'V' || magic[1] != 'H' || magic[2] != 'X' ||
        !cursor.ReadU8(tag) || !cursor.ReadI32(size))
        return BAD_VEHICLE_FILE;
    // The sign is tested before the cast to size_t. Bytes beyond the stated size are accepted and
    // ignored.
    if (size < 0 || size_t(size) > cursor.Remaining()) return BAD_VEHICLE_FILE;
    // Copied because the scrambler changes its buffer in place and the input is const.
    std::vector<uint8_t> payload(cursor.Rest().begin(), cursor.Rest().begin() + size);
    // The writer calls this same routine, so a second pass has to restore the bytes. Any other tag
    // is read as plain data.
    if (tag == VHX_SCRAMBLED) ScramblePayload(payload);

    VehicleRecord scratch = vehicle;
    NewVehicle(scratch);
    const VehicleRead read = ParsePayload(payload, scratch);
    if (read) vehicle = scratch;
    return read;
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
    // Done before the header is put in front, so the magic, tag and size stay readable without
    // unscrambling.
    if (scrambleTag == VHX_SCRAMBLED) ScramblePayload(payload.bytes);

    ByteWriter file;
    file.Text("VHX");
    file.U8(scrambleTag);
    // Two counts of 4 bytes plus the records: 2 atoms and 1 link make 8 + 40 + 24 = 72.
    file.U32(static_cast<uint32_t>(payload.bytes.size()));
    file.Bytes(payload.bytes);
    return file.bytes;
}

}  // namespace gv
