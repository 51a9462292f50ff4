#include <filesystem>

#include "app/commands/command_groups.h"
#include "app/commands/image_texture.h"
#include "app/commands/open_files.h"
#include "app/dialogs/import_dialog.h"
#include "app/shell.h"
#include "formats/file_names.h"
#include "interchange/import_choices.h"
#include "interchange/import_texts.h"
#include "interchange/model_import.h"

namespace gv {

namespace {

constexpr const char* IMPORT_CAPTION = "Import model";

ImportOptions RememberedOptions(const Settings& settings) {
    return ImportOptionsOf({settings.importScaleMilli, settings.importUp, settings.importFitMilli});
}

void Remember(Settings& settings, const ImportOptions& options) {
    const ImportChoiceWords words = ImportChoiceWordsOf(options);
    settings.importScaleMilli = words.scaleMilli;
    settings.importUp = words.up;
    settings.importFitMilli = words.fitMilli;
}

// An embedded image's file is the importer's and goes with it: the texture
// made of it is named beside the model, as the model kept its name (a .pcx or
// .bmx) or else after the model with .pcx.
std::string TextureBesideModel(const std::string& modelPath, const std::optional<std::string>& kept) {
    const std::filesystem::path model(modelPath);
    const std::string name = kept ? std::filesystem::path(*kept).filename().string() : std::string();
    const std::string extension = LowerExtension(name);
    if (extension == "pcx" || extension == "bmx") return (model.parent_path() / name).string();
    return std::filesystem::path(model).replace_extension(".pcx").string();
}

// The model's base-colour image, offered as the texture: a file beside the
// model is opened as a dropped file is.
void OfferImage(Shell& shell, const std::string& modelPath, const ModelImportResult& result) {
    const std::string model = std::filesystem::path(modelPath).filename().string();
    const std::string image = std::filesystem::path(result.imagePath).filename().string();
    const std::string question = result.imageEmbedded
                                     ? FormatText(text::USE_EMBEDDED_IMAGE, model.c_str())
                                     : FormatText(text::USE_MODEL_IMAGE, model.c_str(), image.c_str());
    if (!shell.platform.AskYesNo(MAIN_WINDOW, question, IMPORT_CAPTION)) return;
    if (result.imageEmbedded) {
        OpenImageAsTexture(shell, result.imagePath, MAIN_WINDOW, TextureBesideModel(modelPath, result.textureName));
        return;
    }
    const std::string paths[] = {result.imagePath};
    OpenFiles(shell, paths);
}

// The dialog first (its choices remembered), then the importer.
bool ImportModel(Shell& shell, const std::string& path, LoadMode mode, Messages& messages) {
    Settings& settings = shell.editor.settings;
    ModelImportRequest request;
    request.options = RememberedOptions(settings);
    if (!AskImportOptions(shell.platform, request.options)) return false;
    Remember(settings, request.options);
    request.ask = [&shell](const std::string& question) {
        return shell.platform.AskYesNo(MAIN_WINDOW, question, IMPORT_CAPTION);
    };
    const ModelImportResult result = ImportModelFile(path, mode, shell.editor.object, request, messages);
    if (result.loaded && !result.imagePath.empty()) OfferImage(shell, path, result);
    return result.loaded;
}

}  // namespace

void InstallModelFileTypes(Shell& shell) {
    for (const char* extension : {"gltf", "glb", "obj", "fbx", "dae"}) {
        ObjectLoad load = [&shell](const std::string& path, LoadMode mode, Editor&, Messages& messages) {
            return ImportModel(shell, path, mode, messages);
        };
        // A type another part of the editor writes keeps its writer.
        if (ObjectFileType* type = shell.objectFiles.Find(extension)) type->load = std::move(load);
        else shell.objectFiles.types.push_back({extension, std::move(load), true, nullptr});
    }
}

}  // namespace gv
