/*
 * Carries out the export conversions from a file on disk to files beside it. An object is read
 * first, then the texture it names is looked up in the same folder, and both go to the GLB or OBJ
 * writer; a texture is loaded and written straight out as PNG. A failed read ends the export
 * before any writer is called.
 */
#include "interchange/export_conversion.h"

#include <filesystem>
#include <memory>

#include "formats/object_conversion.h"
#include "interchange/gltf_writer.h"
#include "interchange/obj_writer.h"
#include "interchange/png_file_writer.h"
#include "texture/texture_document.h"
#include "texture/texture_view.h"

namespace gv {

namespace {

// The texture the object names in its folder; the start-up texture when
// there is no such file, or (after the loader's message) it cannot be read.
TextureImage TextureBeside(const std::string& path, const ObjectRecord& object, Messages& messages) {
    TextureImage texture;
    TextureView view;
    // Fills in the default first, so there is a texture to return even when the object names none
    // or the named file is missing.
    NewTexture(texture, view, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
    if (object.textureName.empty()) return texture;
    const std::filesystem::path beside = std::filesystem::path(path).parent_path() / object.textureName;
    std::error_code error;
    // With the error code argument a failed file query counts as "no such file" and does not
    // throw.
    if (std::filesystem::is_regular_file(beside, error)) OpenTexture(beside.string(), texture, view, messages);
    return texture;
}

std::string WithExtension(const std::string& path, const char* extension) {
    // Replaces the last extension and keeps the folder: "a/ship.obx" becomes "a/ship.glb".
    return std::filesystem::path(path).replace_extension(extension).string();
}

}  // namespace

bool ExportObjectFile(ConversionKeyword target, const std::string& path, Messages& messages) {
    auto object = std::make_unique<ObjectRecord>();
    if (!ReadConversionSource(path, *object, messages)) return false;
    const TextureImage texture = TextureBeside(path, *object, messages);
    // Any target other than TO_GLB takes the OBJ path below.
    if (target == ConversionKeyword::TO_GLB) return WriteGlb(WithExtension(path, ".glb"), *object, texture, messages);
    return WriteObj(WithExtension(path, ".obj"), *object, texture, messages);
}

bool ExportTextureAsPng(const std::string& path, Messages& messages) {
    LoadedImage image;
    if (!LoadTextureFile(path, image, messages)) return false;
    return WritePalettedPng(WithExtension(path, ".png"), image, messages);
}

}  // namespace gv
