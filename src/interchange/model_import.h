#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/object_loading.h"
#include "interchange/importer_process.h"
#include "interchange/model_conversion.h"

namespace gv {

// True for the extensions read through the importer: gltf, glb, obj, fbx, dae.
bool IsModelExtension(std::string_view extension);

struct ModelImportRequest {
    std::string importer = FindImporter();
    ImportOptions options;
    ImporterLimits limits;
    // A yes/no question to the user; none (the command line) answers no.
    std::function<bool(const std::string& question)> ask;
};

struct ModelImportResult {
    bool loaded = false;
    // The model's base-colour image when the file is there, and the folder
    // that holds it while it is temporary.
    std::string imagePath;
    bool imageEmbedded = false;  // written out from the model, under a name of the importer's
    std::optional<std::string> textureName;  // the editor's texture name, when the model kept it
    std::shared_ptr<ImportFolder> folder;
};

// Open (reset first) or Merge a model into `object` through the importer.
// A model over the capacities is simplified when the user agrees, else
// refused with "Too many faces (limit 8000)."; any failure leaves `object`
// as it was, after a message that names the file.
ModelImportResult ImportModelFile(const std::string& path, LoadMode mode, ObjectRecord& object,
                                  const ModelImportRequest& request, Messages& messages);

}  // namespace gv
