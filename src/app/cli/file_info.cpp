#include "app/cli/file_info.h"

#include <memory>
#include <optional>

#include "formats/file_names.h"
#include "formats/object_formats.h"
#include "interchange/model_import.h"
#include "model/message_texts.h"
#include "model/object.h"
#include "texture/texture_files.h"
#include "texture/texture_image.h"
#include "vehicle/vehicle_files.h"

namespace gv {

namespace {

void PrintObject(const std::string& path, const char* format, const ObjectRecord& object, std::ostream& out) {
    const ObjectStats& stats = object.stats;
    out << "file: " << path << '\n'
        << "format: " << format << '\n'
        << "vertices: " << object.vertexCount << '\n'
        << "faces: " << stats.faceCount << " (" << stats.spriteCount << " sprites, " << stats.lineCount
        << " lines, " << stats.triangleCount << " triangles)\n"
        << "flags: " << object.flags << '\n'
        << "texture: " << object.textureName << "\n\n";
}

bool DescribeObject(const std::string& path, const char* formatName, const ObjectFormat& format,
                    std::ostream& out, Messages& messages) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    if (!LoadObjectFile(path, LoadMode::Open, *object, format, messages)) return false;
    PrintObject(path, formatName, *object, out);
    return true;
}

bool DescribeTexture(const std::string& path, std::ostream& out, Messages& messages) {
    LoadedImage image;
    const std::optional<TextureKind> kind = LoadTextureFile(path, image, messages);
    if (!kind) return false;
    out << "file: " << path << '\n'
        << "format: " << TextureKindName(*kind) << '\n'
        << "width: " << image.width << '\n'
        << "height: " << image.height << '\n'
        << "colours used: " << CountColoursUsed(image.pixels) << "\n\n";
    return true;
}

void PrintVehicle(const std::string& path, const char* format, const VehicleRecord& vehicle, std::ostream& out) {
    int rigid = 0, spring = 0, zeroForce = 0;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        rigid += IsRigidLink(link);
        spring += IsSpringLink(link);
        zeroForce += IsZeroForceLink(link);
    }
    out << "file: " << path << '\n'
        << "format: " << format << '\n'
        << "atoms: " << vehicle.atomCount << '\n'
        << "links: " << vehicle.linkCount << " (" << rigid << " rigid, " << spring << " spring, " << zeroForce
        << " zero-force)\n"
        << "atom faces: " << vehicle.atomFaceCount << '\n'
        << "dirt triangles: " << vehicle.dirtTriangleCount << "\n\n";
}

bool DescribeVehicle(const std::string& path, const char* formatName, std::ostream& out, Messages& messages) {
    auto vehicle = std::make_unique<VehicleRecord>();
    if (OpenVehicle(path, *vehicle, messages) != VehicleFileResult::LOADED) return false;
    PrintVehicle(path, formatName, *vehicle, out);
    return true;
}

// The format names --info gives the models of other tools.
const char* ModelFormatName(const std::string& extension) {
    if (extension == "gltf" || extension == "glb") return "glTF";
    if (extension == "obj") return "OBJ";
    if (extension == "fbx") return "FBX";
    return "Collada";
}

bool DescribeModel(const std::string& path, const std::string& extension, std::ostream& out, Messages& messages,
                   const ImportOptions& models) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    ModelImportRequest request;
    request.options = models;
    if (!ImportModelFile(path, LoadMode::Open, *object, request, messages).loaded) return false;
    PrintObject(path, ModelFormatName(extension), *object, out);
    return true;
}

}  // namespace

bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages, const ImportOptions& models) {
    const std::string extension = LowerExtension(path);
    if (IsModelExtension(extension)) return DescribeModel(path, extension, out, messages, models);
    if (extension == "pcx" || extension == "acx" || extension == "bmx") return DescribeTexture(path, out, messages);
    if (extension == "vhc") return DescribeVehicle(path, "VHC", out, messages);
    if (extension == "vhd") return DescribeVehicle(path, "VHD", out, messages);
    if (extension == "vhx") return DescribeVehicle(path, "VHX", out, messages);
    // An object file is what its first bytes say, else what its extension says.
    const NamedObjectFormat* object = ObjectFormatBySignature(path);
    if (!object) object = ObjectFormatForExtension(extension);
    if (object) {
        ObjectFormat format = object->format;
        format.cannotOpenText = text::CANNOT_OPEN_FILE;
        return DescribeObject(path, object->name, format, out, messages);
    }
    messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    return false;
}

}  // namespace gv
