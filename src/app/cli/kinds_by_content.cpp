/*
 * Moves a start-up file from the object's place to the texture's or vehicle's when its first bytes
 * call for it. The extension and the object signatures are asked first, so a file they recognise
 * stays where it is.
 */
#include "app/cli/kinds_by_content.h"

#include <cstdint>
#include <vector>

#include "formats/file_io.h"
#include "formats/file_names.h"
#include "formats/object_formats.h"

namespace gv {

namespace {

bool StartsWithText(const std::vector<uint8_t>& bytes, const char (&text)[4]) {
    return bytes.size() >= 3 && bytes[0] == uint8_t(text[0]) && bytes[1] == uint8_t(text[1]) &&
           bytes[2] == uint8_t(text[2]);
}

// The PCX manufacturer byte and a version the PCX reader knows.
bool PcxHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x0A && (bytes[1] == 0 || bytes[1] == 2 || bytes[1] == 3 || bytes[1] == 5);
}

}  // namespace

StartupFiles SortedByContent(StartupFiles files) {
    const std::string path = files.objectPath;
    if (path.empty() || ObjectFormatForExtension(LowerExtension(path)) || ObjectFormatBySignature(path)) return files;
    // Three bytes cover the longest mark tested; a shorter file fails the size checks and stays
    // the object.
    const std::vector<uint8_t> start = ReadFileStart(path, 3);
    std::string* place = nullptr;
    if (StartsWithText(start, "BMX") || PcxHeader(start)) place = &files.texturePath;
    if (StartsWithText(start, "VHX")) place = &files.vehiclePath;
    // If the place is already taken, the path stays in objectPath and is later treated as an
    // object.
    if (place && place->empty()) {
        *place = path;
        files.objectPath.clear();
    }
    return files;
}

bool NamesVehicleByExtension(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == "vhx" || extension == "vhd" || extension == "vhc";
}

}  // namespace gv
