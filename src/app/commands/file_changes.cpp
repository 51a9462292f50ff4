/*
 * Guards saves against overwriting files that changed on disk, using the shell's record of seen
 * files: MayOverwrite consults it before writing, and NoteFiles refreshes it after a read or
 * write.
 */
#include "app/commands/file_changes.h"

#include "app/commands/unsaved_changes.h"
#include "app/shell.h"
#include "model/message_texts.h"

namespace gv {

bool MayOverwrite(Shell& shell, int window, std::span<const std::string> paths) {
    for (const std::string& path : paths) {
        if (!shell.seenFiles.ChangedSinceSeen(path)) continue;
        // The first No ends the loop, so later files are not asked about.
        if (!shell.platform.AskYesNo(window, text::ChangedByAnotherProgram(FileNameOf(path)), text::PROGRAM_TITLE))
            return false;
    }
    return true;
}

bool MayOverwrite(Shell& shell, int window, const std::string& path) {
    return MayOverwrite(shell, window, std::span(&path, 1));
}

void NoteFiles(Shell& shell, std::span<const std::string> paths) {
    for (const std::string& path : paths) shell.seenFiles.Note(path);
}

void NoteFile(Shell& shell, const std::string& path) { NoteFiles(shell, std::span(&path, 1)); }

}  // namespace gv
