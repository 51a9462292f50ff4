/*
 * Fills in the object file dialog's request from the editor's settings and current object path,
 * and cuts the directory out of a path.
 */
#include "app/file_dialogs.h"

namespace gv {

FileDialogRequest ObjectFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title,
                                   int filterIndex) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    // The order matters: filter numbers count from 1, so OBJECT_FILTER_GEO (1) and
    // OBJECT_FILTER_VHX (8) name the first and eighth entries.
    request.filters = {
        {"GEO Files (*.geo)", "*.geo"},   {"3D Studio Files (*.3ds)", "*.3ds"},
        {"3D Studio ASC Files (*.asc)", "*.asc"}, {"3D1 Files (*.3d1)", "*.3d1"},
        {"3D2 Files (*.3d2)", "*.3d2"},   {"VHC Files (*.vhc)", "*.vhc"},
        {"VHD Files (*.vhd)", "*.vhd"},   {"VHX Files (*.vhx)", "*.vhx"},
        {"All Files (*.*)", "*.*"},
    };
    request.filterIndex = filterIndex;
    request.flags = kind == FileDialogKind::Open ? OPEN_FLAGS : SAVE_FLAGS;
    request.initialDir = editor.settings.objectDir;
    request.initialPath = editor.objectPath;
    request.defaultExtension = "geo";
    return request;
}

std::string DirectoryOf(const std::string& path) {
    // Either separator counts, and the last one is kept: "models/car.geo" gives "models/".
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace gv
