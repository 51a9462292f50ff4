/*
 * Builds the requests for the object and texture file dialogs, shows them, and records the choice
 * in the editor. The recorded path and directory feed the next request, so each dialog opens where
 * the last choice was made. Recording happens before the caller has loaded or saved anything, so a
 * caller that may fail must take an ObjectFileName or TextureFileName beforehand to be able to
 * restore the name.
 */
#include "app/commands/file_dialogs.h"

#include "app/shell.h"
#include "formats/file_names.h"

namespace gv {

FileDialogRequest ObjectFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title,
                                   int filterIndex) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    // Filter numbers count from 1 in this order, and OBJECT_FILTER_GEO (1) and OBJECT_FILTER_VHX
    // (8) rely on it. Further filters therefore go after these eight.
    request.filters = {
        {"GEO Files (*.geo)", "*.geo"},   {"3D Studio Files (*.3ds)", "*.3ds"},
        {"3D Studio ASC Files (*.asc)", "*.asc"}, {"3D1 Files (*.3d1)", "*.3d1"},
        {"3D2 Files (*.3d2)", "*.3d2"},   {"VHC Files (*.vhc)", "*.vhc"},
        {"VHD Files (*.vhd)", "*.vhd"},   {"VHX Files (*.vhx)", "*.vhx"},
    };
    // The models of other tools: read through the importer, written by the exports.
    if (kind == FileDialogKind::Open)
        request.filters.insert(request.filters.end(), {{"glTF Files (*.gltf;*.glb)", "*.gltf;*.glb"},
                                                       {"Wavefront OBJ Files (*.obj)", "*.obj"},
                                                       {"FBX Files (*.fbx)", "*.fbx"},
                                                       {"Collada Files (*.dae)", "*.dae"}});
    else
        request.filters.insert(request.filters.end(),
                               {{"glTF binary (*.glb)", "*.glb"}, {"Wavefront OBJ (*.obj)", "*.obj"}});
    // Its number depends on the kind of dialog: 13 when opening, after eight shared and four
    // import filters, but 11 when saving, after eight and two.
    request.filters.push_back({"All Files (*.*)", "*.*"});
    request.filterIndex = filterIndex;
    request.flags = kind == FileDialogKind::Open ? OPEN_FLAGS : SAVE_FLAGS;
    request.initialDir = editor.settings.objectDir;
    request.initialPath = editor.objectPath;
    request.defaultExtension = "geo";
    return request;
}

FileDialogRequest TextureFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filters = {
        {"PCX Files (*.pcx)", "*.pcx;*.acx"},
        {"BMX Files (*.bmx)", "*.bmx"},
        {"PNG Files (*.png)", "*.png"},
        {"All Files (*.*)", "*.*"},
    };
    // Images are read, never written: the save kinds keep their numbers.
    if (kind == FileDialogKind::Open)
        request.filters.push_back({"Images (*.png *.jpg *.jpeg *.tga *.bmp)", "*.png;*.jpg;*.jpeg;*.tga;*.bmp"});
    // Opening and saving share this remembered number. The image filter is appended as number 5,
    // after All Files, so that 1 to 4 mean the same in both.
    request.filterIndex = editor.textureFilterIndex;
    request.flags = kind == FileDialogKind::Open ? OPEN_FLAGS : SAVE_FLAGS;
    request.initialDir = editor.settings.textureDir;
    request.initialPath = editor.texturePath;
    request.defaultExtension = "pcx";
    return request;
}

std::optional<FileChoice> ChooseObjectFile(Shell& shell, FileDialogKind kind, const std::string& title,
                                           int filterIndex) {
    Editor& editor = shell.editor;
    auto choice = shell.platform.ChooseFile(ObjectFileDialog(editor, kind, title, filterIndex));
    // A cancelled dialog leaves the recorded path, extension and directory untouched.
    if (!choice) return std::nullopt;
    editor.objectPath = choice->path;
    editor.objectExt = LowerExtension(choice->path);
    editor.settings.objectDir = DirectoryOf(choice->path);
    return choice;
}

std::optional<FileChoice> ChooseTextureFile(Shell& shell, FileDialogKind kind, const std::string& title) {
    Editor& editor = shell.editor;
    auto choice = shell.platform.ChooseFile(TextureFileDialog(editor, kind, title));
    if (!choice) return std::nullopt;
    editor.texturePath = choice->path;
    editor.textureExt = LowerExtension(choice->path);
    editor.settings.textureDir = DirectoryOf(choice->path);
    // Only the texture dialog remembers its filter; for objects the caller passes one each time.
    editor.textureFilterIndex = choice->filterIndex;
    return choice;
}

std::string DirectoryOf(const std::string& path) {
    // Either kind of slash counts as a separator, and the last one is kept: "models/car.geo" gives
    // "models/", while "car.geo" gives an empty string.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace gv
