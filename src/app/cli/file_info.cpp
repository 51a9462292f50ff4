/*
 * Turns one file into an ordered list of key and value fields and prints that list as text.
 * SummariseFile picks a reader by extension, or by the first bytes where no model, texture or
 * vehicle extension matches. The reader fills a fresh record, and a builder puts its counts into
 * the fields. A failed read comes back as an empty optional, so a partly filled record is not
 * summarised. PrintSummary then writes the fields in the order the builder listed them.
 */
#include "app/cli/file_info.h"

#include <memory>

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

// Native objects and imported models both end here, so the two print the same keys. The face
// counts are taken from the record's stats as the load left them, not counted again.
FileSummary ObjectSummary(const std::string& path, const char* format, const ObjectRecord& object) {
    const ObjectStats& stats = object.stats;
    return {{"file", path},
            {"format", std::string(format)},
            {"vertices", int64_t(object.vertexCount)},
            {"faces", Breakdown{stats.faceCount,
                                {{"sprites", stats.spriteCount}, {"lines", stats.lineCount},
                                 {"triangles", stats.triangleCount}}}},
            {"flags", int64_t(object.flags)},
            {"texture", std::string(object.textureName)}};
}

std::optional<FileSummary> SummariseObject(const std::string& path, const char* formatName,
                                           const ObjectFormat& format, Messages& messages) {
    // resetObject comes before the load so that the loader starts from a reset object. The
    // unique_ptr keeps the record off the stack and frees it on both returns.
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    if (!LoadObjectFile(path, LoadMode::Open, *object, format, messages)) return std::nullopt;
    return ObjectSummary(path, formatName, *object);
}

std::optional<FileSummary> SummariseTexture(const std::string& path, Messages& messages) {
    LoadedImage image;
    // The format shown comes from the kind the loader reports, not from the file's extension.
    const std::optional<TextureKind> kind = LoadTextureFile(path, image, messages);
    if (!kind) return std::nullopt;
    return FileSummary{{"file", path},
                       {"format", std::string(TextureKindName(*kind))},
                       {"width", int64_t(image.width)},
                       {"height", int64_t(image.height)},
                       {"colours used", int64_t(CountColoursUsed(image.pixels))}};
}

FileSummary VehicleSummary(const std::string& path, const char* format, const VehicleRecord& vehicle) {
    int64_t rigid = 0, spring = 0, zeroForce = 0;
    for (int32_t i = 0; i < vehicle.linkCount; ++i) {
        const LinkRecord& link = vehicle.links[i];
        // Each predicate adds 0 or 1. A link that meets none of them still counts in the total, so
        // the three parts need not add up to linkCount.
        rigid += IsRigidLink(link);
        spring += IsSpringLink(link);
        zeroForce += IsZeroForceLink(link);
    }
    return {{"file", path},
            {"format", std::string(format)},
            {"atoms", int64_t(vehicle.atomCount)},
            {"links", Breakdown{vehicle.linkCount, {{"rigid", rigid}, {"spring", spring}, {"zero-force", zeroForce}}}},
            {"atom faces", int64_t(vehicle.atomFaceCount)},
            {"dirt triangles", int64_t(vehicle.dirtTriangleCount)}};
}

std::optional<FileSummary> SummariseVehicle(const std::string& path, const char* formatName, Messages& messages) {
    auto vehicle = std::make_unique<VehicleRecord>();
    // Any result other than LOADED ends without a summary. The format name is the caller's, chosen
    // there from the extension.
    if (OpenVehicle(path, *vehicle, messages) != VehicleFileResult::LOADED) return std::nullopt;
    return VehicleSummary(path, formatName, *vehicle);
}

// The format names --info gives the models of other tools.
const char* ModelFormatName(const std::string& extension) {
    if (extension == "gltf" || extension == "glb") return "glTF";
    if (extension == "obj") return "OBJ";
    if (extension == "fbx") return "FBX";
    // Whatever is not matched above is called Collada, so a further extension accepted by
    // IsModelExtension needs its own line before this one.
    return "Collada";
}

std::optional<FileSummary> SummariseModel(const std::string& path, const std::string& extension,
                                          Messages& messages, const ImportOptions& models) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    ModelImportRequest request;
    request.options = models;
    if (!ImportModelFile(path, LoadMode::Open, *object, request, messages).loaded) return std::nullopt;
    return ObjectSummary(path, ModelFormatName(extension), *object);
}

// The overloads match the types InfoField's variant can hold; std::visit does not compile if one
// of those types has no match.
struct ValueText {
    std::ostream& out;
    void operator()(const std::string& text) const { out << text; }
    void operator()(int64_t number) const { out << number; }
    void operator()(const Breakdown& breakdown) const {
        out << breakdown.count << " (";
        // The name is first in the pair but is printed last: a count of 5 with parts rigid 3 and
        // spring 2 gives "5 (3 rigid, 2 spring)".
        for (size_t i = 0; i < breakdown.parts.size(); ++i)
            out << (i ? ", " : "") << breakdown.parts[i].second << ' ' << breakdown.parts[i].first;
        out << ')';
    }
};

}  // namespace

std::optional<FileSummary> SummariseFile(const std::string& path, Messages& messages, const ImportOptions& models) {
    const std::string extension = LowerExtension(path);
    if (IsModelExtension(extension)) return SummariseModel(path, extension, messages, models);
    if (extension == "pcx" || extension == "acx" || extension == "bmx") return SummariseTexture(path, messages);
    if (extension == "vhc") return SummariseVehicle(path, "VHC", messages);
    if (extension == "vhd") return SummariseVehicle(path, "VHD", messages);
    if (extension == "vhx") return SummariseVehicle(path, "VHX", messages);
    // An object file is what its first bytes say, else what its extension says.
    const NamedObjectFormat* object = ObjectFormatBySignature(path);
    if (!object) object = ObjectFormatForExtension(extension);
    if (object) {
        // The format is copied so that the changed message text stays out of the entry the lookup
        // points to.
        ObjectFormat format = object->format;
        format.cannotOpenText = text::CANNOT_OPEN_FILE;
        return SummariseObject(path, object->name, format, messages);
    }
    messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    return std::nullopt;
}

void PrintSummary(const FileSummary& summary, std::ostream& out) {
    for (const InfoField& field : summary) {
        out << field.key << ": ";
        std::visit(ValueText{out}, field.value);
        out << '\n';
    }
    out << '\n';
}

bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages, const ImportOptions& models) {
    const auto summary = SummariseFile(path, messages, models);
    if (summary) PrintSummary(*summary, out);
    return summary.has_value();
}

}  // namespace gv
