#pragma once
#include <string>

#include "app/editor.h"
#include "app/platform.h"

namespace gv {

inline constexpr int OBJECT_FILTER_GEO = 1;
inline constexpr int OBJECT_FILTER_VHX = 8;

// The object file dialog, which the vehicle commands share: its nine
// filters, the current object file and the directory last used.
FileDialogRequest ObjectFileDialog(const Editor& editor, FileDialogKind kind, const std::string& title,
                                   int filterIndex);

// The directory of a path with its final separator; "" when it has none.
std::string DirectoryOf(const std::string& path);

}  // namespace gv
