/*
 * Opens and saves vehicles in the format that the path's extension names. A load reads the file
 * under a size limit and hands its bytes to the reader of the format; a save encodes the text in
 * memory and then replaces the file. A vhx vehicle is spread over a main file and two side files,
 * so its loader gathers them in a scratch record and copies that to the vehicle once all are
 * accepted. Failures are shown where they are met and travel up as false, so callers need not
 * report them again.
 */
#include "vehicle/vehicle_files.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "formats/file_io.h"
#include "formats/file_names.h"
#include "model/message_texts.h"
#include "vehicle/decimal_text.h"
#include "vehicle/vhc_format.h"
#include "vehicle/vhd_format.h"
#include "vehicle/vhx_format.h"
#include "vehicle/vhx_side_files.h"

namespace gv {

namespace {

using BytesReader = std::function<VehicleRead(std::span<const uint8_t>, VehicleRecord&)>;
using SideFileReader = SideFileRead (*)(std::string_view, VehicleRecord&);

// Turns a failed read into its message and false, so that a loader can return the call directly.
bool Report(VehicleRead read, Messages& messages) {
    if (!read) messages.ShowMessage(read.failure);
    return bool(read);
}

VehicleRead LoadWith(const std::string& path, size_t maxBytes, const BytesReader& read, VehicleRecord& vehicle) {
    const FileContents file = ReadWholeFile(path, maxBytes);
    // A path to something other than a regular file gets its own message; the remaining failures,
    // a main file that cannot be opened included, share one.
    if (file.status == FileContents::NOT_REGULAR) return VehicleRead{text::NOT_REGULAR_FILE};
    if (file.status != FileContents::OK) return BAD_VEHICLE_FILE;
    return read(file.bytes, vehicle);
}

// A side file that does not exist is no error, and a damaged one keeps what
// could be read, said so before the user saves; one too large to be a side
// file or holding more entries than the table fails the whole read.
bool ReadSideFile(const std::string& path, SideFileReader read, const char* what, const char* tooMany,
                  VehicleRecord& vehicle, Messages& messages) {
    const FileContents file = ReadWholeFile(path, MAX_SIDE_FILE_BYTES);
    if (file.status == FileContents::CANNOT_OPEN) return true;
    if (file.status == FileContents::NOT_REGULAR) return Report(VehicleRead{text::NOT_REGULAR_FILE}, messages);
    if (file.status != FileContents::OK) return Report(BAD_VEHICLE_FILE, messages);
    const SideFileRead result = read(AsText(file.bytes), vehicle);
    // Tested before damage, so a table overflow fails the load even when the file is damaged too.
    // Entries stored by then sit in the caller's scratch record, which is dropped.
    if (result.tooMany) return Report(VehicleRead{tooMany}, messages);
    if (result.damaged) messages.ShowMessage(text::SideFileDamaged(what, result.read, result.announced));
    return true;
}

bool Write(const std::string& path, const std::string& text, Messages& messages) {
    if (WriteFileAtomically(path, text)) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

// A side file is written when it has entries, and replaced by one without
// any when an older file of its name would otherwise bring back entries the
// vehicle no longer has.
bool WriteSideFile(const std::string& path, bool hasEntries, const std::string& text, Messages& messages) {
    std::error_code error;
    // The overload with an error code does not throw; if the check itself fails it gives false,
    // and nothing is written.
    if (!hasEntries && !std::filesystem::exists(path, error)) return true;
    return Write(path, text, messages);
}

}  // namespace

VehicleFileResult OpenVehicle(const std::string& path, VehicleRecord& vehicle, Messages& messages) {
    const std::string extension = LowerExtension(path);
    bool loaded = false;
    if (extension == "vhc") loaded = LoadVhcFile(path, vehicle, messages);
    else if (extension == "vhd") loaded = LoadVhdFile(path, vehicle, messages);
    else if (extension == "vhx") loaded = LoadVhxFile(path, vehicle, messages);
    else {
        messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        // Decided from the path alone, before any file is opened, so the caller can tell it from a
        // failed read.
        return VehicleFileResult::UNSUPPORTED;
    }
    return loaded ? VehicleFileResult::LOADED : VehicleFileResult::FAILED;
}

bool LoadVhcFile(const std::string& path, VehicleRecord& vehicle, Messages& messages) {
    // The vehicle goes straight to the reader without a copy, here and for vhd, so whether it
    // survives a failed read unchanged rests on ReadVhc and ReadVhd.
    return Report(LoadWith(path, MAX_VHC_BYTES, ReadVhc, vehicle), messages);
}

bool LoadVhdFile(const std::string& path, VehicleRecord& vehicle, Messages& messages) {
    return Report(LoadWith(path, MAX_VHD_BYTES, ReadVhd, vehicle), messages);
}

bool LoadVhxFile(const std::string& path, VehicleRecord& vehicle, Messages& messages) {
    // The copy starts from the vehicle's present contents, so a field that no reader sets carries
    // over instead of being reset.
    auto scratch = std::make_unique<VehicleRecord>(vehicle);
    if (!Report(LoadWith(path, MAX_VHX_BYTES, ReadVhx, *scratch), messages)) return false;
    // The first failure ends the chain: if the crk file is refused, the atf file is not read and
    // no second message appears. Mere damage returns true, so reading goes on and both files can
    // report it.
    if (!ReadSideFile(SideFilePath(path, "crk"), ReadDirtSideFile, text::DIRT_TRIANGLES_FILE,
                      text::TOO_MANY_DIRT_TRIANGLES, *scratch, messages) ||
        !ReadSideFile(SideFilePath(path, "atf"), ReadAtomFaceSideFile, text::ATOM_FACES_FILE,
                      text::TOO_MANY_ATOM_FACES, *scratch, messages))
        return false;
    vehicle = *scratch;
    return true;
}

bool SaveVehicleAs(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    const std::string extension = LowerExtension(path);
    // Fewer formats than OpenVehicle takes: a vhc path ends at the message below, so such a
    // vehicle has to be saved under another extension.
    if (extension == "vhd") return WriteVhd(path, vehicle, messages);
    if (extension == "vhx") return WriteVhx(path, vehicle, messages);
    messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    return false;
}

std::vector<std::string> VehicleFilesOf(const std::string& path) {
    // The side files are listed whether or not they exist, in the order in which WriteVhx writes
    // them.
    if (LowerExtension(path) != "vhx") return {path};
    return {path, SideFilePath(path, "crk"), SideFilePath(path, "atf")};
}

bool WriteVhd(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    return Write(path, EncodeVhd(vehicle), messages);
}

bool WriteVhx(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    // The main file goes first; if it cannot be written, the side files are not touched and still
    // match the old main file.
    if (!WriteFileAtomically(path, EncodeVhx(vehicle))) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    // Each file is replaced on its own, so a failure here returns false with the new main file
    // already in place, and a failed crk file leaves the atf file as it was. The encoders run for
    // empty tables too, because their text without entries is what replaces an older file.
    return WriteSideFile(SideFilePath(path, "crk"), vehicle.dirtTriangleCount > 0, EncodeDirtSideFile(vehicle),
                         messages) &&
           WriteSideFile(SideFilePath(path, "atf"), vehicle.atomFaceCount > 0, EncodeAtomFaceSideFile(vehicle),
                         messages);
}

}  // namespace gv
