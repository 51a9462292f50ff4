#pragma once
#include <string>

namespace gv {

struct Shell;

// Puts a file just opened or saved first in File > Recent Files, by its full
// path; the list keeps the last RECENT_FILE_COUNT files, each once.
void NoteRecentFile(Shell& shell, const std::string& path);

// Brings the Recent Files items in line with the list.
void ShowRecentFiles(Shell& shell);

}  // namespace gv
