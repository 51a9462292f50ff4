#pragma once
#include <string>

#include "formats/conversion_keywords.h"
#include "interchange/model_import.h"

namespace gv {

// Converts a model of another tool (2obx:car.glb, 2geo:car.dae) into a new
// file beside it with the asked format's extension (car.obx, car.geo); the
// model itself is left alone. False after the messages when it could not.
bool ConvertModelFile(ConversionKeyword target, const std::string& path, const ModelImportRequest& request,
                      Messages& messages);

// The name a model of another tool is converted to.
std::string ConvertedModelPath(const std::string& path, ConversionKeyword target);

}  // namespace gv
