#include "vehicle/vehicle_files.h"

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

using BytesReader = std::function<bool(std::span<const uint8_t>, VehicleRecord&)>;

bool LoadWith(const std::string& path, size_t maxBytes, const BytesReader& read, VehicleRecord& vehicle) {
    const FileContents file = ReadWholeFile(path, maxBytes);
    return file.status == FileContents::OK && read(file.bytes, vehicle);
}

// A side file that does not exist is no error; one that is too large or does
// not parse fails the whole read.
bool ReadSideFile(const std::string& path, bool (*read)(std::string_view, VehicleRecord&),
                  VehicleRecord& vehicle) {
    const FileContents file = ReadWholeFile(path, MAX_SIDE_FILE_BYTES);
    if (file.status == FileContents::CANNOT_OPEN) return true;
    return file.status == FileContents::OK && read(AsText(file.bytes), vehicle);
}

bool Write(const std::string& path, const std::string& text, Messages& messages) {
    if (WriteFileAtomically(path, text)) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

}  // namespace

VehicleFileResult OpenVehicle(const std::string& path, VehicleRecord& vehicle, Messages& messages) {
    const std::string extension = LowerExtension(path);
    bool loaded = false;
    if (extension == "vhc") loaded = LoadVhcFile(path, vehicle);
    else if (extension == "vhd") loaded = LoadVhdFile(path, vehicle);
    else if (extension == "vhx") loaded = LoadVhxFile(path, vehicle);
    else {
        messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        return VehicleFileResult::UNSUPPORTED;
    }
    return loaded ? VehicleFileResult::LOADED : VehicleFileResult::FAILED;
}

bool LoadVhcFile(const std::string& path, VehicleRecord& vehicle) {
    return LoadWith(path, MAX_VHC_BYTES, ReadVhc, vehicle);
}

bool LoadVhdFile(const std::string& path, VehicleRecord& vehicle) {
    return LoadWith(path, MAX_VHD_BYTES, ReadVhd, vehicle);
}

bool LoadVhxFile(const std::string& path, VehicleRecord& vehicle) {
    auto scratch = std::make_unique<VehicleRecord>(vehicle);
    if (!LoadWith(path, MAX_VHX_BYTES, ReadVhx, *scratch)) return false;
    if (!ReadSideFile(SideFilePath(path, "crk"), ReadDirtSideFile, *scratch)) return false;
    if (!ReadSideFile(SideFilePath(path, "atf"), ReadAtomFaceSideFile, *scratch)) return false;
    vehicle = *scratch;
    return true;
}

bool SaveVehicleAs(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    const std::string extension = LowerExtension(path);
    if (extension == "vhd") return WriteVhd(path, vehicle, messages);
    if (extension == "vhx") return WriteVhx(path, vehicle, messages);
    messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    return false;
}

bool WriteVhd(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    return Write(path, EncodeVhd(vehicle), messages);
}

bool WriteVhx(const std::string& path, const VehicleRecord& vehicle, Messages& messages) {
    if (!WriteFileAtomically(path, EncodeVhx(vehicle))) {
        messages.ShowMessage(text::CANNOT_WRITE_FILE);
        return false;
    }
    if (vehicle.dirtTriangleCount > 0 &&
        !Write(SideFilePath(path, "crk"), EncodeDirtSideFile(vehicle), messages))
        return false;
    if (vehicle.atomFaceCount >= 1 && !Write(SideFilePath(path, "atf"), EncodeAtomFaceSideFile(vehicle), messages))
        return false;
    return true;
}

}  // namespace gv
