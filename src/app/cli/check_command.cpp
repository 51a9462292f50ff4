/*
 * Turns the arguments into a list of vehicles and at most one object and one texture, then checks
 * each vehicle against that same pair. The pair is loaded once, before the first vehicle, and a
 * failure there ends the run. Vehicles are read one after another into a single record, so a
 * vehicle's findings are taken before the next one overwrites it. Findings go out as text lines as
 * they come, or are gathered and written as one JSON array after the last vehicle.
 */
#include "app/cli/check_command.h"

#include <memory>
#include <vector>

#include "app/cli/info_json.h"
#include "app/cli/stderr_messages.h"
#include "formats/object_formats.h"
#include "formats/startup_files.h"
#include "model/message_texts.h"
#include "physics/vehicle_check.h"
#include "texture/texture_document.h"
#include "vehicle/vehicle_files.h"

namespace gv {

namespace {

struct CheckRequest {
    std::vector<std::string> vehicles;
    std::string objectPath, texturePath;
    bool json = false;
};

struct CheckedFile {
    std::string path;
    std::vector<Finding> findings;
};

// The documents beside the vehicles: an empty object and no texture unless named.
struct Companions {
    std::unique_ptr<ObjectRecord> object = std::make_unique<ObjectRecord>();
    int textureWidth = 0, textureHeight = 0;
};

bool LoadCompanions(const CheckRequest& request, Companions& companions, StderrMessages& messages) {
    // Reset even when no object is named, since CheckVehicle is handed this record in either case.
    resetObject(*companions.object);
    if (!request.objectPath.empty()) {
        messages.About(request.objectPath);
        // A signature found in the file wins over its name; the path decides only when none is
        // recognised. The format is a local copy, so the message text set on it below holds for
        // this load alone.
        const NamedObjectFormat* byContent = ObjectFormatBySignature(request.objectPath);
        ObjectFormat format = (byContent ? *byContent : ObjectFormatForPath(request.objectPath)).format;
        format.cannotOpenText = text::CANNOT_OPEN_FILE;
        if (!LoadObjectFile(request.objectPath, LoadMode::Open, *companions.object, format, messages)) return false;
    }
    if (!request.texturePath.empty()) {
        messages.About(request.texturePath);
        TextureImage texture;
        TextureView view;
        if (!OpenTexture(request.texturePath, texture, view, messages)) return false;
        companions.textureWidth = texture.width;
        companions.textureHeight = texture.height;
    }
    return true;
}

CheckRequest ParseCheck(std::span<const std::string> args) {
    CheckRequest request;
    for (const std::string& argument : args) {
        if (argument == "--json") {
            request.json = true;
            continue;
        }
        // Each argument is classified alone, so vehicles, object and texture may come in any
        // order. Vehicles add up, while a later object or texture replaces the earlier one.
        const StartupFiles kind = ClassifyStartupArguments(std::span(&argument, 1));
        if (!kind.vehiclePath.empty()) request.vehicles.push_back(argument);
        else if (!kind.texturePath.empty()) request.texturePath = argument;
        else if (!kind.objectPath.empty()) request.objectPath = argument;
    }
    return request;
}

const char* LevelName(FindingLevel level) { return level == FindingLevel::ERROR ? "error" : "warning"; }

// Starts with a comma, so it must follow another field of the same JSON object. Atoms 4 and 7 give
// , "atoms": [4, 7] and an empty list gives [].
void WriteIndices(std::ostream& out, const char* name, const std::vector<int32_t>& indices) {
    out << ", \"" << name << "\": [";
    for (size_t i = 0; i < indices.size(); ++i) out << (i ? ", " : "") << indices[i];
    out << "]";
}

void WriteJson(std::ostream& out, const std::vector<CheckedFile>& files) {
    out << "[\n";
    for (size_t f = 0; f < files.size(); ++f) {
        out << "  {\"file\": " << JsonString(files[f].path) << ", \"findings\": [";
        const std::vector<Finding>& findings = files[f].findings;
        for (size_t i = 0; i < findings.size(); ++i) {
            const Finding& finding = findings[i];
            out << (i ? ",\n" : "\n") << "    {\"level\": \"" << LevelName(finding.level) << "\", \"text\": "
                << JsonString(finding.text);
            WriteIndices(out, "atoms", finding.atoms);
            WriteIndices(out, "links", finding.links);
            WriteIndices(out, "atomFaces", finding.atomFaces);
            WriteIndices(out, "relativeVertices", finding.relativeVertices);
            WriteIndices(out, "dirtTriangles", finding.dirtTriangles);
            WriteIndices(out, "vertices", finding.vertices);
            out << "}";
        }
        // A file without findings closes at once as "findings": []}, the others close on a new
        // line. Only the last file goes without a comma, and no files at all still give a valid
        // empty array.
        out << (findings.empty() ? "]}" : "\n  ]}") << (f + 1 < files.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

}  // namespace

int RunCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const CheckRequest request = ParseCheck(args);
    if (request.vehicles.empty()) {
        err << "--check needs at least one vehicle file (.vhx, .vhd or .vhc)\n";
        return 2;
    }
    StderrMessages messages(err);
    Companions companions;
    if (!LoadCompanions(request, companions, messages)) return 1;
    bool ok = true;
    std::vector<CheckedFile> files;
    auto vehicle = std::make_unique<VehicleRecord>();
    for (const std::string& path : request.vehicles) {
        messages.About(path);
        // A vehicle that fails to open does not stop the ones after it: it has no entry in the
        // JSON array and turns the status to 1.
        if (OpenVehicle(path, *vehicle, messages) != VehicleFileResult::LOADED) {
            err << path << ": not read\n";
            ok = false;
            continue;
        }
        files.push_back({path, CheckVehicle({*vehicle, *companions.object, companions.textureWidth,
                                             companions.textureHeight})});
        // Once false, ok stays false, so a later vehicle without errors cannot hide an earlier
        // failure.
        ok = ok && !HasErrors(files.back().findings);
        if (request.json) continue;
        for (const Finding& finding : files.back().findings)
            out << path << ": " << LevelName(finding.level) << ": " << finding.text << "\n";
    }
    if (request.json) WriteJson(out, files);
    return ok ? 0 : 1;
}

}  // namespace gv
