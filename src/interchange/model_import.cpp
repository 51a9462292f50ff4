/*
 * Turns a model file into an object in stages: the path is checked, the importer runs, the mesh is
 * measured and if need be simplified, and the shared object loader takes it over. A stage that
 * fails shows its message and returns the result with `loaded` still false. The mesh stays in the
 * importer's outcome throughout: simplification changes it in place, and the loader reaches it
 * through a captured reference.
 */
#include "interchange/model_import.h"

#include <filesystem>

#include "interchange/import_texts.h"
#include "interchange/mesh_simplification.h"
#include "model/message_texts.h"

namespace gv {

namespace {

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Over the capacities: say how large the model is and offer to simplify it.
bool FitModel(const std::string& path, ImportedMesh& mesh, const ModelImportRequest& request, Messages& messages) {
    const ModelSize size = SizeOfModel(mesh);
    // Both limits are inclusive, and the vertices are counted after welding.
    if (size.vertices <= size_t(MAX_VERTICES) && size.faces <= size_t(MAX_FACES)) return true;
    const std::string question = FormatText(text::MODEL_OVER_CAPACITY, NameOf(path).c_str(), size.vertices, size.faces);
    // The order of the tests keeps the mesh as it is until the user has said yes. A refusal and a
    // simplification that fails end in the same message.
    if (!request.ask || !request.ask(question) || !SimplifyToCapacity(mesh)) {
        messages.ShowMessage(text::TOO_MANY_FACES);
        return false;
    }
    const ModelSize now = SizeOfModel(mesh);
    messages.ShowMessage(FormatText(text::SIMPLIFIED_MODEL, int(now.vertices), int(now.faces)));
    return true;
}

void ReportSkipped(const std::string& path, const ImportedMesh& mesh, Messages& messages) {
    if (mesh.pointCount == 0 && mesh.lineCount == 0) return;
    messages.ShowMessage(FormatText(text::POINTS_AND_LINES_SKIPPED, NameOf(path).c_str(), mesh.pointCount, mesh.lineCount));
}

}  // namespace

bool IsModelExtension(std::string_view extension) {
    // The comparison is exact: "glb" matches, while ".glb" and "GLB" do not.
    for (const char* known : {"gltf", "glb", "obj", "fbx", "dae"})
        if (extension == known) return true;
    return false;
}

ModelImportResult ImportModelFile(const std::string& path, LoadMode mode, ObjectRecord& object,
                                  const ModelImportRequest& request, Messages& messages) {
    ModelImportResult result;
    // A pipe or device would keep the importer waiting for its whole time.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        messages.ShowMessage(text::CANNOT_OPEN_FILE);
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        messages.ShowMessage(text::NOT_REGULAR_FILE);
        return result;
    }
    ImportOutcome outcome = RunImporter(request.importer, path, request.limits);
    if (!outcome.mesh) {
        messages.ShowMessage(outcome.message);
        return result;
    }
    ImportedMesh& mesh = *outcome.mesh;
    ReportSkipped(path, mesh, messages);
    if (mesh.triangles.empty()) {
        messages.ShowMessage(FormatText(text::MODEL_HAS_NO_TRIANGLES, NameOf(path).c_str()));
        return result;
    }
    if (!FitModel(path, mesh, request, messages)) return result;
    // The byte span is ignored, and passed empty below, since the mesh is already in memory. The
    // captures are references, so the reader is valid only during this call.
    const ObjectReader reader = [&](std::span<const uint8_t>, ObjectRecord& into, Messages& m) {
        return AppendImportedMesh(mesh, request.options, into, m);
    };
    result.loaded = LoadObjectBytes({}, mode, object, reader, messages);
    if (result.loaded && !mesh.imagePath.empty() && std::filesystem::is_regular_file(mesh.imagePath, error)) {
        result.imagePath = mesh.imagePath;
        result.imageEmbedded = mesh.imageTemporary;
        result.textureName = mesh.textureName;
        // Sharing the folder keeps it alive with the result, after the outcome ends with this
        // function.
        result.folder = outcome.folder;
    }
    return result;
}

}  // namespace gv
