#pragma once
#include <cstddef>

#include "interchange/imported_mesh.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

enum class UpAxis { Y, Z };

// The import dialog's choices: a model's unit times `scale` is one object
// unit, unless `fitSize` is above 0, which makes the longest side that long.
struct ImportOptions {
    double scale = 1;
    UpAxis up = UpAxis::Y;
    double fitSize = 0;
};

// The vertices a model becomes once equal positions are welded (first
// appearances kept, in order) and its faces.
struct ModelSize {
    size_t vertices = 0, faces = 0;
};
ModelSize SizeOfModel(const ImportedMesh& mesh);

// Appends the mesh to the object: welded vertices in editor axes, one
// triangle per triangle with its texture points (16384 = the texture's width
// or height), textured or in its 15-bit base colour, or with the material
// word the model kept. Normals come from the faces. False, after "Too many
// vertices/faces (limit 8000).", when the object would not hold it.
bool AppendImportedMesh(const ImportedMesh& mesh, const ImportOptions& options, ObjectRecord& object,
                        Messages& messages);

// The material word a model's material becomes without a kept word.
uint32_t MaterialWordOf(const ImportedMaterial& material);

}  // namespace gv
