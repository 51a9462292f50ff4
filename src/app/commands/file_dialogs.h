#pragma once
#include <optional>
#include <string>

#include "app/editor.h"
#include "app/platform.h"

namespace gv {

struct Shell;

inline constexpr int OBJECT_FILTER_GEO = 1;
inline constexpr int OBJECT_FILTER_VHX = 8;

// The object file dialog, which the vehicle commands share: its
// filters, the current object file and the directory last used.
FileDialogRequest ObjectFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title,
                                   int filterIndex);

// The texture file dialog: PCX (with .acx), BMX, PNG and all files, opening on the
// filter the user last left selected.
FileDialogRequest TextureFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title);

// Show a dialog; on a choice they record the file, its lower-case extension
// and its directory (and, for textures, the filter left selected).
std::optional<FileChoice> ChooseObjectFile(Shell& shell, FileDialogKind kind, const std::string& title,
                                           int filterIndex);
std::optional<FileChoice> ChooseTextureFile(Shell& shell, FileDialogKind kind, const std::string& title);

// The file a dialog's bookkeeping names. A command that fails after choosing
// a file puts it back, so that a later Save never writes the document over a
// file it did not come from.
struct ObjectFileName {
    explicit ObjectFileName(const Editor& editor) : path(editor.objectPath), extension(editor.objectExt) {}
    void Restore(Editor& editor) const {
        editor.objectPath = path;
        editor.objectExt = extension;
    }
    std::string path, extension;
};

struct TextureFileName {
    explicit TextureFileName(const Editor& editor) : path(editor.texturePath), extension(editor.textureExt) {}
    void Restore(Editor& editor) const {
        editor.texturePath = path;
        editor.textureExt = extension;
    }
    std::string path, extension;
};

// The directory of a path with its final separator; "" when it has none.
std::string DirectoryOf(const std::string& path);

}  // namespace gv
