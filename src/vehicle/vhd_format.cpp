/*
 * Converts a vehicle's atoms and links from and to lines of decimal text. The reader pulls its
 * fields from one scanner in sequence, so the order of the calls is the file format, and the
 * writer has to emit the same order. Reading fills a scratch copy, checks each link's atoms, then
 * measures the unit-force links and assigns the result last.
 */
#include "vehicle/vhd_format.h"

#include "model/vec_math.h"
#include "vehicle/decimal_text.h"
#include "vehicle/vehicle_read.h"

namespace gv {

namespace {

// Nothing here compares the count with the text that is left; a file with too few records fails
// later, when a field cannot be read.
VehicleRead ReadCount(FieldScanner& scanner, int32_t limit, const char* tooMany, int32_t& count) {
    if (!scanner.Int(count) || count < 0) return BAD_VEHICLE_FILE;
    return count <= limit ? VEHICLE_READ : VehicleRead{tooMany};
}

// The text puts the radius before the flags. The flags are read as a signed number and then cast,
// so -1 becomes 0xFFFFFFFF, which EncodeVhd writes as -1 again.
bool ReadAtom(FieldScanner& scanner, AtomRecord& atom) {
    int32_t flags = 0;
    atom = AtomRecord{};
    if (!scanner.Fixed(atom.x) || !scanner.Fixed(atom.y) || !scanner.Fixed(atom.z) ||
        !scanner.Fixed(atom.radius) || !scanner.Int(flags))
        return false;
    atom.flags = static_cast<uint32_t>(flags);
    return true;
}

// The force is a plain integer holding the raw fixed-point value, unlike the three lengths after
// it, which are decimals. EncodeVhd writes it the same way.
bool ReadLink(FieldScanner& scanner, LinkRecord& link) {
    return scanner.Int(link.atomA) && scanner.Int(link.atomB) && scanner.Int(link.force) &&
           scanner.Fixed(link.length) && scanner.Fixed(link.min) && scanner.Fixed(link.max);
}

// A link of force exactly 1.0 is measured, not read.
void MeasureUnitForceLink(const VehicleRecord& vehicle, LinkRecord& link) {
    if (link.force != FIXED_ONE) return;
    // Uses the link's atoms as table indices, so both must have passed IsAtomIndex before this
    // call.
    link.length = VecLength(VecSub(AtomPosition(vehicle.atoms[link.atomB]), AtomPosition(vehicle.atoms[link.atomA])));
    link.min = 0;
    // Adds half the length to itself: a length of 1000 gives a limit of 1500.
    link.max = WrapAdd(link.length, link.length >> 1);
}

std::string Decimal(Fixed16 value) { return FixedDecimal(value, 6); }

}  // namespace

VehicleRead ReadVhd(std::span<const uint8_t> bytes, VehicleRecord& vehicle) {
    FieldScanner scanner(AsText(bytes));
    VehicleRecord scratch = vehicle;
    NewVehicle(scratch);
    if (auto read = ReadCount(scanner, MAX_ATOMS, text::TOO_MANY_ATOMS, scratch.atomCount); !read) return read;
    for (int32_t i = 0; i < scratch.atomCount; ++i)
        if (!ReadAtom(scanner, scratch.atoms[i])) return BAD_VEHICLE_FILE;
    if (auto read = ReadCount(scanner, MAX_LINKS, text::TOO_MANY_LINKS, scratch.linkCount); !read) return read;
    for (int32_t i = 0; i < scratch.linkCount; ++i) {
        LinkRecord& link = scratch.links[i];
        // Clears whatever the copied table held in this slot before the fields are read.
        link = LinkRecord{};
        if (!ReadLink(scanner, link)) return BAD_VEHICLE_FILE;
        if (!IsAtomIndex(scratch, link.atomA) || !IsAtomIndex(scratch, link.atomB)) return BAD_VEHICLE_FILE;
    }
    // Runs once every link has been read and checked, so the atom positions it measures between
    // are complete.
    for (int32_t i = 0; i < scratch.linkCount; ++i) MeasureUnitForceLink(scratch, scratch.links[i]);
    scratch.currentLink = 0;
    scratch.currentAtom = 0;
    scratch.currentDirtTriangle = -1;
    scratch.dirtCorner = -1;
    // The single write to the caller's vehicle; the failing returns above all come before it.
    vehicle = scratch;
    return VEHICLE_READ;
}

// Unit-force links are written with their stored length and limits like the others, but ReadVhd
// replaces those three values with measured ones.
std::string EncodeVhd(const VehicleRecord& vehicle) {
    std::string out = std::to_string(vehicle.atomCount) + "\r\n";
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& a = vehicle.atoms[i];
        // Two blanks before the radius; the flags as a signed decimal.
        out += Decimal(a.x) + " " + Decimal(a.y) + " " + Decimal(a.z) + "  " + Decimal(a.radius) + " " +
               std::to_string(static_cast<int32_t>(a.flags)) + "\r\n";
    }
    out += std::to_string(vehicle.linkCount) + "\r\n";
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& l = vehicle.links[i];
        out += std::to_string(l.atomA) + " " + std::to_string(l.atomB) + " " + std::to_string(l.force) + " " +
               Decimal(l.length) + " " + Decimal(l.min) + " " + Decimal(l.max) + "\r\n";
    }
    return out;
}

}  // namespace gv
