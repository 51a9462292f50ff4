#pragma once
#include <string>
#include <variant>

#include "interchange/imported_mesh.h"

namespace gv {

// Reads a model file through assimp: every mesh of every node, with the
// node's transform, merged into one mesh. `imageBase` names where an embedded
// base-colour image is written (its format's extension is added). The
// library's reason when the file cannot be read.
std::variant<ImportedMesh, std::string> ReadModelScene(const std::string& path, const std::string& imageBase);

}  // namespace gv
