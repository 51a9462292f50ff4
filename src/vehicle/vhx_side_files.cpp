/*
 * Reads and writes the text that carries a vehicle's dirt triangles and atom faces. Both readers
 * go line by line, skip blank lines, and append to the tables of a vehicle whose atoms are already
 * loaded. They report through SideFileRead how many entries were announced and kept, and whether
 * they stopped at damage or at a full table. Dirt triangles belong to atoms by order alone: the
 * first run goes to atom 0, the next to atom 1. The encoders write the same layouts back.
 */
#include "vehicle/vhx_side_files.h"

#include <algorithm>

#include "vehicle/decimal_text.h"

namespace gv {

namespace {

constexpr std::string_view BLANKS = " \t\r\n\v\f";

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(BLANKS) == std::string_view::npos; }

// The next line that holds anything: blank lines, as an editor leaves them
// between or after the entries, are no entries and no damage.
bool NextEntry(TextLines& lines, std::string_view& line) {
    while (lines.Next(line))
        if (!IsBlank(line)) return true;
    return false;
}

// A line holding a count of 0 or more.
bool ReadCountLine(TextLines& lines, int32_t& count) {
    std::string_view line;
    if (!NextEntry(lines, line)) return false;
    // The scanner sees this one line, so a count cannot be picked up from a later one.
    FieldScanner scanner(line);
    return scanner.Int(count) && count >= 0;
}

// Reads the s, t pairs of three corners. A line with too few fields fails instead of borrowing
// from the next, and may leave `out` partly filled, so the caller drops it.
bool ReadDirtLine(TextLines& lines, DirtTriangle& out) {
    std::string_view line;
    if (!NextEntry(lines, line)) return false;
    FieldScanner scanner(line);
    return scanner.Fixed(out.s0) && scanner.Fixed(out.t0) && scanner.Fixed(out.s1) && scanner.Fixed(out.t1) &&
           scanner.Fixed(out.s2) && scanner.Fixed(out.t2);
}

bool ReadAtomFaceLine(TextLines& lines, AtomFace& out) {
    std::string_view line;
    if (!NextEntry(lines, line)) return false;
    FieldScanner scanner(line);
    return scanner.Int(out.a) && scanner.Int(out.b) && scanner.Int(out.c);
}

// One atom's run, as far as it can be read; the atom keeps the triangles
// before a damaged line.
void ReadRun(TextLines& lines, AtomRecord& atom, VehicleRecord& vehicle, SideFileRead& result) {
    int32_t count = 0;
    if (!ReadCountLine(lines, count)) {
        result.damaged = true;
        return;
    }
    // Added before the triangles are read, so after damage the gap between announced and read
    // shows how many were lost.
    result.announced += count;
    // A run is a start and a length in the shared table. Appending keeps it contiguous: runs of 2,
    // 0 and 3 on an empty table get the starts 0, 0 and 2.
    atom.dirtStart = vehicle.dirtTriangleCount;
    atom.dirtCount = 0;
    for (int32_t k = 0; k < count && !result.damaged && !result.tooMany; ++k) {
        DirtTriangle triangle;
        // The line is parsed before the table is checked, so a full table is reported only when
        // another readable triangle exists.
        if (!ReadDirtLine(lines, triangle)) result.damaged = true;
        else if (vehicle.dirtTriangleCount == MAX_DIRT_TRIANGLES) result.tooMany = true;
        else {
            vehicle.dirtTriangles[vehicle.dirtTriangleCount++] = triangle;
            ++atom.dirtCount;
            ++result.read;
        }
    }
    // An empty run starts at 0 and not at the current end of the table.
    if (atom.dirtCount == 0) atom.dirtStart = 0;
}

std::string Decimal(Fixed16 value) { return FixedDecimal(value, 3); }

}  // namespace

std::string SideFilePath(const std::string& vehiclePath, std::string_view suffix) {
    // Cuts as many characters as the suffix has: "car.vhx" with "crk" gives "car.crk". The minimum
    // keeps the subtraction from wrapping when the path is shorter than the suffix.
    return vehiclePath.substr(0, vehiclePath.size() - std::min(vehiclePath.size(), suffix.size())) +
           std::string(suffix);
}

SideFileRead ReadDirtSideFile(std::string_view text, VehicleRecord& vehicle) {
    TextLines lines(text);
    SideFileRead result;
    int32_t count = 0;
    // A blank file means no entries and is not damage; without this test the missing count line
    // would be reported as such.
    if (IsBlank(text)) return result;
    if (!ReadCountLine(lines, count)) {
        result.damaged = true;
        return result;
    }
    // Runs for atoms beyond the vehicle's are never read, so they add nothing to announced.
    count = std::min(count, vehicle.atomCount);
    for (int32_t i = 0; i < count && !result.damaged && !result.tooMany; ++i)
        ReadRun(lines, vehicle.atoms[i], vehicle, result);
    return result;
}

SideFileRead ReadAtomFaceSideFile(std::string_view text, VehicleRecord& vehicle) {
    TextLines lines(text);
    SideFileRead result;
    int32_t count = 0;
    if (IsBlank(text)) return result;
    if (!ReadCountLine(lines, count)) {
        result.damaged = true;
        return result;
    }
    result.announced = count;
    for (int32_t k = 0; k < count; ++k) {
        AtomFace face;
        if (!ReadAtomFaceLine(lines, face)) {
            result.damaged = true;
            break;
        }
        if (!IsAtomIndex(vehicle, face.a) || !IsAtomIndex(vehicle, face.b) || !IsAtomIndex(vehicle, face.c)) {
            // Takes the dropped face out of the total: 5 announced with 1 naming a missing atom
            // ends as 4 announced and 4 read.
            --result.announced;
            continue;
        }
        // Tested after the atom check, so a face that would be dropped anyway does not make a full
        // table count as overflowing.
        if (vehicle.atomFaceCount == MAX_ATOM_FACES) {
            result.tooMany = true;
            break;
        }
        vehicle.atomFaces[vehicle.atomFaceCount++] = face;
        ++result.read;
    }
    return result;
}

std::string EncodeDirtSideFile(const VehicleRecord& vehicle) {
    std::string out = std::to_string(vehicle.atomCount) + "\r\n";
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        const AtomRecord& atom = vehicle.atoms[i];
        // A run that does not lie inside the table is written as a count of 0. The line itself
        // must still be there, because ReadDirtSideFile matches runs to atoms by position and
        // would shift every later run.
        const bool runInTable = atom.dirtStart >= 0 && atom.dirtCount >= 0 &&
                                atom.dirtStart + atom.dirtCount <= vehicle.dirtTriangleCount;
        if (!runInTable) {
            out += "0\r\n";
            continue;
        }
        out += std::to_string(atom.dirtCount) + "\r\n";
        for (int32_t k = 0; k < atom.dirtCount; ++k) {
            const DirtTriangle& d = vehicle.dirtTriangles[atom.dirtStart + k];
            out += Decimal(d.s0) + " " + Decimal(d.t0) + " " + Decimal(d.s1) + " " + Decimal(d.t1) + " " +
                   Decimal(d.s2) + " " + Decimal(d.t2) + "\r\n";
        }
    }
    return out;
}

std::string EncodeAtomFaceSideFile(const VehicleRecord& vehicle) {
    std::string out = std::to_string(vehicle.atomFaceCount) + "\r\n";
    for (int32_t i = 0; i < vehicle.atomFaceCount; ++i) {
        const AtomFace& f = vehicle.atomFaces[i];
        out += std::to_string(f.a) + " " + std::to_string(f.b) + " " + std::to_string(f.c) + "\r\n";
    }
    return out;
}

}  // namespace gv
