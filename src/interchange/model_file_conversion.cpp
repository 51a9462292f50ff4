/*
 * Imports the model into a fresh object, then writes that object in the target format to a path
 * derived from the source's.
 */
#include "interchange/model_file_conversion.h"

#include <filesystem>
#include <memory>

#include "formats/geo_writer.h"
#include "formats/obx_format.h"

namespace gv {

std::string ConvertedModelPath(const std::string& path, ConversionKeyword target) {
    // Only the last extension is exchanged: a.b.glb becomes a.b.obx.
    return std::filesystem::path(path).replace_extension(target == ConversionKeyword::TO_OBX ? ".obx" : ".geo");
}

bool ConvertModelFile(ConversionKeyword target, const std::string& path, const ModelImportRequest& request,
                      Messages& messages) {
    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    // A failed import ends here, before any output is written.
    if (!ImportModelFile(path, LoadMode::Open, *object, request, messages).loaded) return false;
    const std::string output = ConvertedModelPath(path, target);
    return target == ConversionKeyword::TO_OBX ? WriteObx(output, *object, messages)
                                               : WriteGeo(output, *object, messages);
}

}  // namespace gv
