#pragma once
#include <span>
#include <string>

namespace gv {

struct Shell;

// Before a save replaces files: for each one another program changed since
// the editor last read or wrote it, asks "<file name> was changed by another
// program. Overwrite it?". False when the user answers No: the save then
// writes nothing. A new file, or one the editor never saw, asks nothing.
bool MayOverwrite(Shell& shell, int window, std::span<const std::string> paths);
bool MayOverwrite(Shell& shell, int window, const std::string& path);

// After files were read or written: what the editor saw of them.
void NoteFiles(Shell& shell, std::span<const std::string> paths);
void NoteFile(Shell& shell, const std::string& path);

}  // namespace gv
