#pragma once
#include <string>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_image.h"

namespace gv {

// A Wavefront OBJ and the .mtl it names (`name`.mtl), whose textured
// materials take their colour from `name`.png.
struct ObjFiles {
    std::string obj;
    std::string mtl;
};

// The object's triangles (sprites and lines as their quads): every vertex in
// order, the distinct texture points, and one "usemtl gv_XXXXXXXX" for each
// run of faces with the same material word.
ObjFiles EncodeObj(const ObjectRecord& object, const std::string& name);

// Writes NAME.obj, NAME.mtl and the texture as the 8-bit NAME.png beside
// it, each replacing its file only when all of it was written ("Cannot write
// file." otherwise), and then says how many faces it left out, if any.
bool WriteObj(const std::string& path, const ObjectRecord& object, const TextureImage& texture,
              Messages& messages);

}  // namespace gv
