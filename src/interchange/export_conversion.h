#pragma once
#include <string>

#include "formats/conversion_keywords.h"
#include "model/messages.h"

namespace gv {

// 2glb: and 2obj:. Reads the object file (OBX, GEO or 3D Studio, told by its
// first bytes) and writes it beside itself under its name with the new
// extension: NAME.glb, or NAME.obj with NAME.mtl and NAME.png. The texture is
// the one the object names, in its folder (a black 256 x 256 one when there
// is none). False after the messages when nothing could be written.
bool ExportObjectFile(ConversionKeyword target, const std::string& path, Messages& messages);

// 2png:. The PCX or BMX texture (told by content) as the 8-bit NAME.png
// beside it. False after the loader's or the writer's message.
bool ExportTextureAsPng(const std::string& path, Messages& messages);

}  // namespace gv
