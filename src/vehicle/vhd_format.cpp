#include "vehicle/vhd_format.h"

#include "model/vec_math.h"
#include "vehicle/decimal_text.h"

namespace gv {

namespace {

bool ReadCount(FieldScanner& scanner, int32_t limit, int32_t& count) {
    return scanner.Int(count) && count >= 0 && count <= limit;
}

bool ReadAtom(FieldScanner& scanner, AtomRecord& atom) {
    int32_t flags = 0;
    atom = AtomRecord{};
    if (!scanner.Fixed(atom.x) || !scanner.Fixed(atom.y) || !scanner.Fixed(atom.z) ||
        !scanner.Fixed(atom.radius) || !scanner.Int(flags))
        return false;
    atom.flags = static_cast<uint32_t>(flags);
    return true;
}

bool ReadLink(FieldScanner& scanner, LinkRecord& link) {
    return scanner.Int(link.atomA) && scanner.Int(link.atomB) && scanner.Int(link.force) &&
           scanner.Fixed(link.length) && scanner.Fixed(link.min) && scanner.Fixed(link.max);
}

// A link of force exactly 1.0 is measured, not read.
void MeasureUnitForceLink(const VehicleRecord& vehicle, LinkRecord& link) {
    if (link.force != FIXED_ONE) return;
    link.length = VecLength(VecSub(AtomPosition(vehicle.atoms[link.atomB]), AtomPosition(vehicle.atoms[link.atomA])));
    link.min = 0;
    link.max = WrapAdd(link.length, link.length >> 1);
}

std::string Decimal(Fixed16 value) { return FixedDecimal(value, 6); }

}  // namespace

bool ReadVhd(std::span<const uint8_t> bytes, VehicleRecord& vehicle) {
    FieldScanner scanner(AsText(bytes));
    VehicleRecord scratch = vehicle;
    NewVehicle(scratch);
    if (!ReadCount(scanner, MAX_ATOMS, scratch.atomCount)) return false;
    for (int32_t i = 0; i < scratch.atomCount; ++i)
        if (!ReadAtom(scanner, scratch.atoms[i])) return false;
    if (!ReadCount(scanner, MAX_LINKS, scratch.linkCount)) return false;
    for (int32_t i = 0; i < scratch.linkCount; ++i) {
        LinkRecord& link = scratch.links[i];
        link = LinkRecord{};
        if (!ReadLink(scanner, link)) return false;
        if (!IsAtomIndex(scratch, link.atomA) || !IsAtomIndex(scratch, link.atomB)) return false;
    }
    for (int32_t i = 0; i < scratch.linkCount; ++i) MeasureUnitForceLink(scratch, scratch.links[i]);
    scratch.currentLink = 0;
    scratch.currentAtom = 0;
    scratch.currentDirtTriangle = -1;
    scratch.dirtCorner = -1;
    vehicle = scratch;
    return true;
}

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
